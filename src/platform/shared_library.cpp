#include "shared_library.hpp"

#include <dlfcn.h>

namespace nocta {

void* openSharedLibrary(const char* soname, LibraryFault& fault) {
    void* lib = ::dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (!lib) {
        const char* why = ::dlerror();
        fault.openError = why ? why : "cannot be opened";
    }
    return lib;
}

void* sharedLibraryFunction(void* lib, const char* name) { return ::dlsym(lib, name); }

}  // namespace nocta
