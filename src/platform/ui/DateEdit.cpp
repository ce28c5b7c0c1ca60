/*
 * Text boxes that turn typed text into dates and times on demand, without correcting or rejecting
 * input. Setting a value from code goes through setText, so OnChange runs for it as for typing
 * when the text differs.
 */
#include "platform/ui/DateEdit.h"

#include "platform/core/Format.h"

namespace vornu::ui {

TDateEdit::TDateEdit(QWidget* parent) : TWinControl<QLineEdit>(parent) {
    SetClassName(this, "TcxDateEdit");
    setPlaceholderText(QStringLiteral("__/__/____"));
    connect(this, &QLineEdit::textChanged, this, [this] { Fire(OnChange, this); });
}

std::optional<DateTime> TDateEdit::Date() const {
    const QString t = text().trimmed();
    if (t.isEmpty()) return std::nullopt;
    return TryStrToDate(t.toStdString());
}

void TDateEdit::SetDate(DateTime d) { setText(QString::fromStdString(DateToStr(d))); }

TTimeEdit::TTimeEdit(QWidget* parent) : TWinControl<QLineEdit>(parent) {
    SetClassName(this, "TcxTimeEdit");
    connect(this, &QLineEdit::textChanged, this, [this] { Fire(OnChange, this); });
}

std::optional<DateTime> TTimeEdit::Time() const {
    const QString t = text().trimmed();
    const QStringList parts = t.split(QLatin1Char(':'));
    if (parts.size() < 2 || parts.size() > 3) return std::nullopt;
    // ok3 starts true because seconds are optional: "8:05" gives 8, 5, 0, while "8:", "24:00" and
    // "1:2:3:4" give no time.
    bool ok1 = false, ok2 = false, ok3 = true;
    const int h = parts[0].toInt(&ok1), m = parts[1].toInt(&ok2);
    const int s = parts.size() == 3 ? parts[2].toInt(&ok3) : 0;
    if (!ok1 || !ok2 || !ok3 || h < 0 || h > 23 || m < 0 || m > 59 || s < 0 || s > 59) return std::nullopt;
    return DateTime::EncodeTime(h, m, s);
}

// Seconds are not shown, so 08:30:15 reads back through Time as 08:30:00.
void TTimeEdit::SetTime(DateTime t) { setText(QString::fromStdString(FormatDateTime("hh:nn", t))); }

} // namespace vornu::ui
