#pragma once
// Date and time edits. The text is what the user typed ("dd/mm/yyyy", "hh:nn"); an empty or unreadable text
// is no date, which the forms test for themselves.
#include "platform/core/Api.h"
#include "platform/core/DateTime.h"
#include "platform/ui/Control.h"
#include <QLineEdit>
#include <optional>

namespace vornu::ui {

class VORNU_API TDateEdit : public TWinControl<QLineEdit> {
    Q_OBJECT
public:
    explicit TDateEdit(QWidget* parent);
    QString Text() const { return text(); }
    void SetText(const QString& t) { setText(t); }
    std::optional<DateTime> Date() const;
    void SetDate(DateTime d);
    void Clear() { clear(); }
};

class VORNU_API TTimeEdit : public TWinControl<QLineEdit> {
    Q_OBJECT
public:
    explicit TTimeEdit(QWidget* parent);
    QString Text() const { return text(); }
    void SetText(const QString& t) { setText(t); }
    // The time of day as a fraction of a day.
    std::optional<DateTime> Time() const;
    void SetTime(DateTime t);
};

} // namespace vornu::ui
