#pragma once
// Shows a form an export has just created, after comparing the database server's clock with the
// workstation's (the receiving orders stamp dates from both).
#include "platform/core/DateTime.h"

#include <functional>

namespace vornu::ui {
class TForm;
}

namespace vornu::host {

using ClockReader = std::function<DateTime()>;

inline constexpr const char* ClockWarning = "Data/hora do servidor é muito diferente do computador local.";

// Reads the server clock, then the local one (both modes read the server).
// Modal: when the clocks are more than 0.125 day apart, warns with an OK box and does not show the form;
// otherwise shows it modally. The form is freed before the call returns in both cases, and also when
// showing it fails.
// Non-modal: shows the form and returns at once; the form lives on (closing it only hides it).
// When the server clock cannot be read the form is freed and the error propagates.
void ExibeFormulario(ui::TForm* Form, bool Modal, const ClockReader& serverClock, const ClockReader& localClock);

// The non-modal forms ExibeFormulario showed that still exist. Their code lives in the add-on, so the
// unload frees them before the library's code goes away.
std::size_t OpenNonModalForms();
void FreeNonModalForms();

} // namespace vornu::host
