#pragma once
// The hand-over of the host's database session: DBSync attaches the library's database component to the
// host's open connection and takes the connection parameters the host left in vornu.vornu_session.
#include <functional>
#include <string>

namespace vornu::host {

class TDataModule_Library;

// Reads the host's "*BDE*" rows of vornu.vornu_session in n_value order as name=value lines (each line
// ended by a line break, the prefix removed from the name) and deletes them. It does not commit: the
// deletion follows the host session's commit mode.
std::string LeParametrosSessao();

// The nine steps of the hand-over, each after the previous one succeeded. `handle` is the host's open
// connection as its session gives it (Session::NativeHandle), on either engine: the component borrows it
// through the platform library's registry of open connections, which host and add-on share. `installErrorDialog` makes the
// error dialog the application's exception handler (may be empty: then the second step does nothing). A
// failure propagates to the host; the steps already done stay done.
void DBSync(TDataModule_Library& dataModule, void* handle, const std::function<void()>& installErrorDialog);

// The language the "LANGUAGE" parameter selects: 1 when it is absent, empty, not a whole number, or
// outside 1 (Portuguese) to 3 (English).
int LanguageFromParameter(const std::string& value);

} // namespace vornu::host
