// libudev and libevdev, which the program loads only when it looks for pads: every call the pads
// make is found in them, each is loaded by the name it gives itself (its soname), the one its
// run-time package ships to every player, and a library that cannot be loaded is said in the
// category grevo.pads, only when that is switched on.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <link.h>

#include <string>
#include <vector>

#include "pad_log.h"
#include "padlibraries.h"

namespace grevo::testing {
namespace {

TEST(PadLibraries, EveryCallThePadsMakeIsFound) {
    EXPECT_NE(udevCalls(), nullptr);
    EXPECT_NE(evdevCalls(), nullptr);
    // Loaded once: the second look gives the same calls.
    EXPECT_EQ(udevCalls(), udevCalls());
}

// out: the soname the library loaded as `library` names itself by, from its dynamic section.
std::string sonameOf(void* library) {
    link_map* map = nullptr;
    if (dlinfo(library, RTLD_DI_LINKMAP, &map) != 0 || map == nullptr) {
        return "";
    }
    const char* strings = nullptr;
    ElfW(Xword) soname = 0;
    bool named = false;
    for (const ElfW(Dyn)* d = map->l_ld; d->d_tag != DT_NULL; ++d) {
        if (d->d_tag == DT_STRTAB) {
            // The loader moves the table's address by the library's own where it may.
            const ElfW(Addr) at = d->d_un.d_ptr;
            strings = reinterpret_cast<const char*>(at < map->l_addr ? at + map->l_addr : at);
        } else if (d->d_tag == DT_SONAME) {
            soname = d->d_un.d_val;
            named = true;
        }
    }
    return strings != nullptr && named ? std::string(strings + soname) : "";
}

TEST(PadLibraries, EachIsLoadedByTheNameItsRunTimePackageShips) {
    for (const char* name : {kUdevLibrary, kEvdevLibrary}) {
        void* library = dlopen(name, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(library, nullptr) << name;
        EXPECT_EQ(sonameOf(library), name);
        dlclose(library);
    }
}

TEST(PadLibraries, ALibraryThatCannotBeLoadedIsSaidOnlyWhenAskedFor) {
    const std::string missing = "libgrevo-no-such-library.so.7";
    const std::string line = "grevo.pads: gamepads are not read: " + missing + ": ";
    struct Case {
        const char* rules;
        bool said;
    };
    for (const Case& c :
         {Case{"", false}, Case{"grevo.pads.info=true", true}, Case{"grevo.pads=true", true}}) {
        const PadLog log(c.rules);
        EXPECT_EQ(openPadLibrary(missing.c_str()), nullptr);
        ASSERT_EQ(log.said().size(), c.said ? 1U : 0U) << "rules: " << c.rules;
        if (c.said) {
            EXPECT_EQ(log.said()[0].substr(0, line.size()), line) << log.said()[0];
        }
    }
}

}  // namespace
}  // namespace grevo::testing
