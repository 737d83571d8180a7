// Libraries loaded with dlopen when first needed, never at start, so that a
// run that does not use one pays nothing for it.  Each user keeps a table of
// the functions it calls (an X-macro list of their names, with the types its
// headers give) and words its own message when the library is not there.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace nocta {

// Why a library's table could not be filled: the loader's own text when the
// library could not be opened, else the first function it lacks.
struct LibraryFault {
    std::string openError;
    const char* missing = nullptr;
};

// openSharedLibrary: the library of that name, opened with every symbol
// bound at once and none made global; it is never closed (the window's X11
// and sound libraries do not expect that).  nullptr when it cannot be
// opened, with the loader's text in fault.openError.
void* openSharedLibrary(const char* soname, LibraryFault& fault);
// sharedLibraryFunction: the address of the function `name` in lib, nullptr
// when lib lacks it.
void* sharedLibraryFunction(void* lib, const char* name);

// loadSharedLibrary: a table of a library's functions.
//
// Given:
//   soname  the library's file name, as the loader searches for it
//   fill    fill(api, find): sets each pointer of api from find(name), as
//           NOCTA_LIBRARY_FUNCTION does
// Returned:
//   the filled table; nothing when the library cannot be opened or lacks a
//   function, and fault tells which.
template <class Api, class Fill>
std::optional<Api> loadSharedLibrary(const char* soname, Fill fill, LibraryFault& fault) {
    void* lib = openSharedLibrary(soname, fault);
    if (!lib) return std::nullopt;
    Api api{};
    auto find = [&](const char* name) -> void* {
        if (fault.missing) return nullptr;
        void* f = sharedLibraryFunction(lib, name);
        if (!f) fault.missing = name;
        return f;
    };
    fill(api, find);
    if (fault.missing) return std::nullopt;
    return api;
}

// The message of a library a feature cannot do without: "<feature>: <the
// loader's text> (Debian's <package> gives it)", or "<feature>: <soname>
// lacks <function>".
std::string missingLibraryText(std::string_view feature, const char* soname, std::string_view package,
                               const LibraryFault& fault);

}  // namespace nocta

// One pointer of a table, of the type the library's header declares.
#define NOCTA_LIBRARY_FUNCTION(api, find, name) (api).name = reinterpret_cast<decltype(&::name)>((find)(#name));
