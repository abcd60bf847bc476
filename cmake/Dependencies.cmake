# Debian packages the system calls; scripts/install-deps.sh installs them.
find_package(PkgConfig REQUIRED)
# Lua 5.1 built as C++: a Lua error is a C++ exception, so the destructors of every native frame
# it crosses run.
pkg_check_modules(LUA51 REQUIRED IMPORTED_TARGET lua5.1-c++)
# LuaSocket, its MIME core and LuaSec link no Lua library of their own, but their pkg-config
# files require the C build of Lua, which would load beside the C++ one. They are linked by
# library name instead, so that exactly one Lua library is loaded; their headers lie beside
# Lua's own.
add_library(glimmet_lua_sockets INTERFACE)
target_link_libraries(glimmet_lua_sockets INTERFACE lua5.1-socket lua5.1-mime lua5.1-sec PkgConfig::LUA51)
pkg_check_modules(LIBXML2 REQUIRED IMPORTED_TARGET libxml-2.0)
# Duktape as Debian's duktape-dev ships it: the single-file source and its configuration header.
# The engine stand-in compiles them itself (platform/engine), with settings of its own.
set(GLIMMET_DUKTAPE_DIR /usr/share/duktape)
foreach(file duktape.c duktape.h duk_config.h)
  if(NOT EXISTS ${GLIMMET_DUKTAPE_DIR}/${file})
    message(FATAL_ERROR "${GLIMMET_DUKTAPE_DIR}/${file} is missing: install duktape-dev")
  endif()
endforeach()
find_package(OpenSSL 3 REQUIRED)
# Boost's compiled libraries are linked from their static archives: the shared Boost.Regex would
# bring ICU's i18n library (and its relocations) into every start of the program, though nothing
# here uses ICU through it. Debian builds the archives for programs only (zellua/CMakeLists.txt).
set(Boost_USE_STATIC_LIBS ON)
find_package(Boost 1.74 REQUIRED COMPONENTS system thread regex)
find_package(Threads REQUIRED)

# The Lua halves of LuaSocket and LuaSec that the bundle carries in its scripts folder.
set(GLIMMET_LUA_SHARE_DIR /usr/share/lua/5.1)
