#pragma once
// What a column title needs in a grid's header: its text in the header's bold face (the header shows the
// titles of the selected columns in bold, every title when whole rows are selected) and the style's
// margin on either side.
#include <QFont>
#include <QFontMetrics>
#include <QHeaderView>
#include <QStyle>

namespace vornu::test {

inline int TitleNeeds(const QHeaderView& header, const QString& title) {
    QFont bold = header.font();
    bold.setBold(true);
    const int margin = header.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &header);
    return QFontMetrics(bold).horizontalAdvance(title) + 2 * margin;
}

} // namespace vornu::test
