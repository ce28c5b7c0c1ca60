/*
 * Starts and stops the service units of a fixed table, each guarded by a counter that rests at 0
 * and goes negative while the unit is in use. Single units are reached by name, and the whole set
 * is started in table order and stopped in reverse. Each start needs a matching stop before a
 * unit's clean-up runs.
 */
#include "services/ServiceUnits.h"

#include "services/cargo/common/RegistrationJournal.h"
#include "services/cargo/partners/DeDadosParaJSON.h"
#include "services/generated/service_units.h"

#include <array>
#include <stdexcept>
#include <string>

namespace vornu::services {

namespace {

using namespace generated;

// Position matters twice: it sets the start order and is the index of the unit's counter.
constexpr std::array<ServiceUnit, 13> kUnits{{
    {"WSIntegracaoRavex", &RegisterUnit_WSIntegracaoRavex, nullptr},
    {"WSIntegracaoSafeTrace", &RegisterUnit_WSIntegracaoSafeTrace, nullptr},
    {"WS_CEP", &RegisterUnit_WS_CEP, nullptr},
    {"WSCargas", &RegisterUnit_WSCargas, nullptr},
    {"WSNFe", &RegisterUnit_WSNFe, nullptr},
    {"WSCTe", &RegisterUnit_WSCTe, nullptr},
    {"WSMDFe", &RegisterUnit_WSMDFe, nullptr},
    {"InvoiceCareServices1", &RegisterUnit_InvoiceCareServices1, nullptr},
    {"WS_MDE", &RegisterUnit_WS_MDE, nullptr},
    {"U_RoterizacaoVisilogWS", &RegisterUnit_U_RoterizacaoVisilogWS, nullptr},
    {"WS_PamCard", &RegisterUnit_WS_PamCard, nullptr},
    {"UDeDadosParaJSON", &partners::CriarMapeamentosBoleto, &partners::LiberarMapeamentosBoleto},
    {"U_AverbacaoSeguroATM", &RegisterUnit_U_AverbacaoSeguroATM, nullptr},
}};

// Being a function-local static, the counters exist at zero by the first use, whenever that
// happens during loading.
std::array<int, kUnits.size()>& Counters()
{
    static std::array<int, kUnits.size()> counters{};
    return counters;
}

std::size_t IndexOf(std::string_view name)
{
    for (std::size_t i = 0; i < kUnits.size(); ++i)
        if (name == kUnits[i].name)
            return i;
    throw std::out_of_range("unknown service unit: " + std::string(name));
}

// Two starts take the counter from 0 to -1 to -2, and only the first runs the unit. Two stops then
// bring it back to 0, and the second runs the clean-up.
void Initialize(std::size_t i)
{
    int before = Counters()[i]--;
    if (before != 0)
        return;
    UnitScope scope(kUnits[i].name);
    kUnits[i].initialization();
}

void Finalize(std::size_t i)
{
    // A unit that never initialized has nothing to undo; counting it up would make its next
    // initialization skip.
    if (Counters()[i] == 0)
        return;
    if (++Counters()[i] == 0 && kUnits[i].finalization)
        kUnits[i].finalization();
}

} // namespace

std::span<const ServiceUnit> ServiceUnits() { return kUnits; }

void InitializeServiceUnit(std::string_view name) { Initialize(IndexOf(name)); }

void FinalizeServiceUnit(std::string_view name) { Finalize(IndexOf(name)); }

int ServiceUnitCounter(std::string_view name) { return Counters()[IndexOf(name)]; }

void InitializeServiceUnits()
{
    for (std::size_t i = 0; i < kUnits.size(); ++i)
        Initialize(i);
}

void FinalizeServiceUnits()
{
    // The test decrements after comparing, so the unsigned index visits the last unit down to 0
    // and then stops.
    for (std::size_t i = kUnits.size(); i-- > 0;)
        Finalize(i);
}

} // namespace vornu::services
