#pragma once
// Shared by the data-aware controls; not part of the window layer's interface.
#include "platform/ui/DataSource.h"
#include <QWidget>

namespace vornu::ui {

// Puts the dataset into edit for a change the user makes; false (after a beep) when it cannot.
bool BeginEdit(QWidget* control, TFieldDataLink& link);

} // namespace vornu::ui
