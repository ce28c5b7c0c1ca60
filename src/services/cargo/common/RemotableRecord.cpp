#include "services/cargo/common/RemotableRecord.h"

#include "services/cargo/common/ReleaseTrace.h"

namespace vornu::services {

RemotableRecord::~RemotableRecord() { ReleaseTrace::Notify(type_->qualifiedName, this); }

} // namespace vornu::services
