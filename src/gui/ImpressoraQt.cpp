/*
 * Implements the printing routine's printer on Qt. Inicia must be called first, because every
 * other method dereferences the printer and painter it creates. After it come AlturaTexto,
 * AlturaPagina, Desenha and NovaPagina, and then Termina ends the painter. Each failure is
 * reported as a std::runtime_error.
 */
#include "gui/ImpressoraQt.h"

#include <QFontMetrics>
#include <QPrinterInfo>

#include <stdexcept>

namespace tarvex::gui {

ImpressoraQt::ImpressoraQt(std::string nomePdf, std::string arquivoPdf)
    : nomePdf_(std::move(nomePdf)), arquivoPdf_(std::move(arquivoPdf)) {}

void ImpressoraQt::Inicia(const std::string& impressora, const std::string& titulo) {
    // A name equal to the PDF entry prints to arquivoPdf_, and an empty file name is rejected. Any
    // other name must match an installed printer.
    if (impressora == nomePdf_) {
        if (arquivoPdf_.empty()) throw std::runtime_error("sem arquivo PDF");
        impressora_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        impressora_->setOutputFormat(QPrinter::PdfFormat);
        impressora_->setOutputFileName(QString::fromStdString(arquivoPdf_));
    } else {
        const QPrinterInfo info = QPrinterInfo::printerInfo(QString::fromStdString(impressora));
        if (info.isNull()) throw std::runtime_error("impressora não encontrada");
        impressora_ = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    }
    impressora_->setDocName(QString::fromUtf8(titulo.c_str()));
    impressora_->setCreator("Tarvex");
    // The painter is created only after the printer is fully set up, because begin attaches it to
    // that device.
    pintor_ = std::make_unique<QPainter>();
    if (!pintor_->begin(impressora_.get())) throw std::runtime_error("falha ao iniciar a impressão");
}

int ImpressoraQt::AlturaTexto(const std::string& texto) {
    // The text is measured with the printer as the paint device, so the height is in the same
    // device pixels as AlturaPagina and the Desenha coordinates.
    return QFontMetrics(pintor_->font(), impressora_.get()).boundingRect(QString::fromUtf8(texto.c_str())).height();
}

int ImpressoraQt::AlturaPagina() {
    // The paintable area is measured in device pixels at the printer's resolution.
    return impressora_->pageLayout().paintRectPixels(impressora_->resolution()).height();
}

void ImpressoraQt::Desenha(int x, int y, const std::string& texto) {
    // Like the canvas's text output: y is the top of the line.
    const QFontMetrics m(pintor_->font(), impressora_.get());
    // drawText takes the baseline, so the ascent is added to turn the top of the line into the
    // baseline.
    pintor_->drawText(x, y + m.ascent(), QString::fromUtf8(texto.c_str()));
}

void ImpressoraQt::NovaPagina() {
    if (!impressora_->newPage()) throw std::runtime_error("falha na nova página");
}

void ImpressoraQt::Termina() {
    if (!pintor_->end()) throw std::runtime_error("falha ao terminar a impressão");
}

} // namespace tarvex::gui
