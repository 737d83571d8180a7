/*
 * Thin wrappers over dlopen and dlsym report a failure through LibraryFault or a null pointer, and
 * missingLibraryText turns a filled fault into a message.
 */
#include "shared_library.hpp"

#include <dlfcn.h>

namespace nocta {

void* openSharedLibrary(const char* soname, LibraryFault& fault) {
    void* lib = ::dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (!lib) {
        // dlerror may return null, which must not be assigned to a std::string.
        const char* why = ::dlerror();
        fault.openError = why ? why : "cannot be opened";
    }
    return lib;
}

void* sharedLibraryFunction(void* lib, const char* name) { return ::dlsym(lib, name); }

std::string missingLibraryText(std::string_view feature, const char* soname, std::string_view package,
                               const LibraryFault& fault) {
    if (!fault.missing)
        return std::string(feature) + ": " + fault.openError + " (Debian's " + std::string(package) + " gives it)";
    return std::string(feature) + ": " + soname + " lacks " + fault.missing;
}

}  // namespace nocta
