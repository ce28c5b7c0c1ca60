#pragma once
// The connected user's rights as the session gives them: 1 denies, null allows. The browse form reads them
// when it is shown, the record editor on every entry operation.
namespace vornu::framework {

struct Permissoes {
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
};

// Reads the three flags on "Data_Base"; the query is freed on every path and a failure propagates.
Permissoes LePermissoesSessao();

} // namespace vornu::framework
