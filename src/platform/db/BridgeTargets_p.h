#pragma once
// Which columns the parameters of a plain statement meet (compared with, or written to by INSERT ...
// VALUES), so that a text bound to a number or date column can be converted as the Oracle server does.
#include "platform/db/BridgeCursor_p.h"
#include "platform/db/DialectBridge_p.h"
#include <vector>

namespace vornu::db::bridge {

std::vector<ParamTarget> FindTargets(const Cursor& c);

} // namespace vornu::db::bridge
