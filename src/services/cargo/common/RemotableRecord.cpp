/*
 * Reports each record's release and picks the members a writer emits.
 */
#include "services/cargo/common/RemotableRecord.h"

#include "services/cargo/common/ReleaseTrace.h"

namespace vornu::services {

RemotableRecord::~RemotableRecord() { ReleaseTrace::Notify(type_->qualifiedName, this); }

// The pointers refer to the type description's members, so they do not depend on the record's
// lifetime.
std::vector<const MemberInfo*> MembersToWrite(const RemotableRecord& record)
{
    std::vector<const MemberInfo*> out;
    for (const MemberInfo& m : record.Type().members)
        if (!m.specified || m.specified(record))
            out.push_back(&m);
    return out;
}

} // namespace vornu::services
