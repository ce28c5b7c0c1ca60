#pragma once
// The item queries of the NixoPard and GrivaPlume guides: one row per product (NixoPard, the invoices
// of the load as a range) or per invoice and product (GrivaPlume), over the orders under key 0 of
// VORNU.CLAUSULA_IN, with the product's certificate composition applied when it has one.
#include <string>
#include <vector>

namespace vornu::guides {

// The NixoPard item query, as the lines of its text.
const std::vector<std::string>& SqlItensNixoPard();
// The GrivaPlume item query, as the lines of its text.
const std::vector<std::string>& SqlItensGrivaPlume();

} // namespace vornu::guides
