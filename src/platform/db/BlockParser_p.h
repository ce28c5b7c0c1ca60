#pragma once
// The anonymous block parser: splits BEGIN ... END into the steps the session runs one by one (statements,
// routine calls, COMMIT / ROLLBACK, cursor FOR loops); nested BEGIN ... END blocks run as their steps.
#include "platform/db/BridgeCursor_p.h"
#include "platform/db/DialectBridge_p.h"
#include <string>
#include <vector>

namespace vornu::db::bridge {

// How deep blocks (BEGIN ... END, FOR ... LOOP) may nest, as on the server.
constexpr int kMaxBlockDepth = 255;

// The block starting at the significant token begin (BEGIN): its parameters and steps into tr.
void ParseBlock(Cursor& c, long begin, Translation& tr);

// The steps of the block text between the significant tokens from (inclusive) and to (exclusive).
std::vector<BlockStep> ParseSteps(Cursor& c, long from, long to);

// A syntax error as the server reports one in a block (PLS-00103).
[[noreturn]] void BlockSyntax(const std::string& what);

} // namespace vornu::db::bridge
