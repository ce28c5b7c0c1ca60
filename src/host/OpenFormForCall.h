#pragma once
// What an export that opens a form does (Ex_F_OrdemRecebimento): creates the form through the
// application's form factory into its variable, then shows it with the server-clock check, the server's
// clock read from the database (DataHoraServidor) and the local one from the process's clock.
//
// The variable is a guarded pointer: when the call frees the form (modal, clocks apart, or a failed clock
// query) or the form is freed later, the variable reads null instead of naming a freed form.
#include "dbutil/DbHelpers.h"
#include "host/ExibeFormulario.h"
#include "platform/core/DateTime.h"
#include "platform/ui/Application.h"

#include <QPointer>

namespace vornu::host {

template <class F>
void OpenFormForCall(QPointer<F>& variable, bool modal)
{
    ui::Application().CreateForm(variable);
    ExibeFormulario(variable.data(), modal, [] { return dbutil::DataHoraServidor(); }, [] { return Clock::Now(); });
}

} // namespace vornu::host
