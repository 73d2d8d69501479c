#pragma once
// Every wait of the operator's work (the second before a send, the seconds between two queries of a
// protocol) goes through a clock, so tests can count the waits instead of sleeping through them.
#include "app/TPortaUI.h"

namespace tarvex::app {

class TRelogio {
public:
    virtual ~TRelogio() = default;
    virtual void Espera(int milissegundos) = 0;
};

// Waits through the UI port: the window keeps repainting and "Fechar" keeps working meanwhile.
class TRelogioPorta : public TRelogio {
public:
    explicit TRelogioPorta(TPortaUI& porta) : porta_(porta) {}
    void Espera(int milissegundos) override { porta_.Dorme(milissegundos); }

private:
    TPortaUI& porta_;
};

} // namespace tarvex::app
