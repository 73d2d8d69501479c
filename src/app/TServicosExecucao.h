#pragma once
// What the generation run and the protocol query work with besides the company context and the
// controls: the UI port, the payroll data module, the eSocial component and the clock. All borrowed.
namespace tarvex {
class TeSocialComponente;
namespace payroll {
class TDMeSocial;
}
} // namespace tarvex

namespace tarvex::app {

class TPortaUI;
class TRelogio;

struct TServicosExecucao {
    TPortaUI& porta;
    payroll::TDMeSocial& dm;
    TeSocialComponente& componente;
    TRelogio& relogio;
};

} // namespace tarvex::app
