#pragma once
// The add-on as the host sees it: the file it loads and the signatures of the exported functions. The
// host program and the tests that load the library include this; the library defines the functions.
//
// The original host passed every argument in registers and ignored the return; here they are plain C
// functions. Arguments the add-on ignores keep their places so every export has the host's arity.
namespace vornu::host {

inline constexpr const char* AddonFileName = "libQ52718_VX90437.so";

// DBSync(ignored, the host's open database handle, ignored): hands the host's session over. The handle is
// the host session's NativeHandle(), a data folder's or the shared server's connection alike.
using DBSyncFunction = void (*)(void* ignored1, void* handle, void* ignored3);
// LibExit(): frees the library's start-up objects; the host's last call.
using LibExitFunction = void (*)();
// Ex_F_OrdemRecebimento(ignored, modal flag): opens the receiving-order list.
using OpenFormFunction = void (*)(void* ignored, bool modal);
// A print export: the address of the host's variable that holds its issuing form.
using PrintFunction = void (*)(void* formVariable);

} // namespace vornu::host
