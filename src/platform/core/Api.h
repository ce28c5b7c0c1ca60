#pragma once
// Types of the shared platform library keep default visibility, so that the host program and the add-on,
// which hide everything else, still share one copy of them and can catch its exceptions by type.
#define VORNU_API __attribute__((visibility("default")))
