#pragma once
// The rewrites of a plain statement (a query or a DML / DDL statement, not a block), each one pass of its
// own over the tokens, in the order RewritePlain runs them.
#include "platform/db/DialectBridge_p.h"
#include "platform/db/SqlTokenizer_p.h"
#include <vector>

namespace vornu::db::bridge {

// Rewrites the tokens in place and fills tr.sql, tr.params and tr.targets.
void RewritePlain(std::vector<Token>& tokens, const BridgeContext& ctx, Translation& tr);

} // namespace vornu::db::bridge
