/*
 * Moves a link from one dataset to another, detaching before attaching, then calls ActiveChanged;
 * destruction detaches it as well.
 */
#include "platform/db/DataLink.h"
#include "platform/db/DataSet.h"

namespace vornu::db {

TDataLink::~TDataLink()
{
    if (dataSet_) dataSet_->RemoveLink(this);
}

void TDataLink::SetDataSet(TDataSet* dataSet)
{
    if (dataSet_ == dataSet) return;
    if (dataSet_) dataSet_->RemoveLink(this);
    dataSet_ = nullptr;
    if (dataSet) dataSet->AddLink(this);
    ActiveChanged();
}

} // namespace vornu::db
