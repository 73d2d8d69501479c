#pragma once
// The printer of the printing routine over QPrinter: an installed printer by name, or a PDF file
// when the name is the PDF entry of the printer list.
#include "app/Visoes.h"

#include <QPainter>
#include <QPrinter>

#include <memory>
#include <string>

namespace tarvex::gui {

class ImpressoraQt : public app::TImpressora {
public:
    ImpressoraQt(std::string nomePdf, std::string arquivoPdf);
    void Inicia(const std::string& impressora, const std::string& titulo) override;
    int AlturaTexto(const std::string& texto) override;
    int AlturaPagina() override;
    void Desenha(int x, int y, const std::string& texto) override;
    void NovaPagina() override;
    void Termina() override;

private:
    std::string nomePdf_, arquivoPdf_;
    std::unique_ptr<QPrinter> impressora_;
    std::unique_ptr<QPainter> pintor_;
};

} // namespace tarvex::gui
