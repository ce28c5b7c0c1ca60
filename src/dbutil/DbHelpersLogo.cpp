// The current company's logo, decoded with QtGui's image classes (no window system needed).
#include "dbutil/DbHelpers.h"

#include "platform/db/Query.h"

#include <QByteArray>
#include <QImage>

namespace vornu::dbutil {

std::unique_ptr<QImage> LogotipoEmpresa() {
    // A missing logo is no error for the reports that print it: every failure gives no picture.
    try {
        db::TQuery q({}, "Data_Base");
        q.SQL.BeginUpdate();
        q.SQL.Add("SELECT LOGOTIPO FROM VORNU_FIS.EMPRESA");
        q.SQL.Add(" WHERE CODIGO_EMPRESA = VORNU.PKG_VORNU.GET_EMPRESA");
        q.SQL.EndUpdate();
        q.Open();
        if (q.IsEmpty()) return nullptr;
        const db::TField& field = q.FieldByName("LOGOTIPO");
        if (field.IsNull()) return nullptr;
        const std::string bytes = field.AsBytes();
        auto image = std::make_unique<QImage>();
        if (!image->loadFromData(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())), "BMP")) {
            return nullptr;
        }
        return image;
    } catch (...) {
        return nullptr;
    }
}

} // namespace vornu::dbutil
