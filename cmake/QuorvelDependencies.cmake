# Every third-party library as one imported target each, found once for the whole tree.
find_package(PkgConfig REQUIRED)
find_package(OGRE 1.12 REQUIRED COMPONENTS Bites Overlay Terrain MeshLodGenerator RTShaderSystem
             CONFIG PATHS /usr/lib/x86_64-linux-gnu/OGRE/cmake)
set(QUORVEL_OGRE_PLUGIN_DIR "${OGRE_PLUGIN_DIR}" CACHE PATH "Folder of OGRE's plug-in modules")
set(QUORVEL_OGRE_MEDIA_DIR "${OGRE_MEDIA_DIR}" CACHE PATH "Folder of OGRE's own media (shadow programs)")

pkg_check_modules(TINYXML REQUIRED IMPORTED_TARGET tinyxml)
pkg_check_modules(LUA REQUIRED IMPORTED_TARGET lua5.2)
pkg_check_modules(LUABIND REQUIRED IMPORTED_TARGET luabind)
pkg_check_modules(OIS REQUIRED IMPORTED_TARGET OIS)
pkg_check_modules(GTK3 REQUIRED IMPORTED_TARGET gtk+-3.0)
find_package(Freetype REQUIRED)
find_package(X11 REQUIRED)
find_package(Threads REQUIRED)
find_package(wxWidgets 3.2 REQUIRED COMPONENTS aui propgrid html adv core base xml)

add_library(Quorvel::TinyXml INTERFACE IMPORTED GLOBAL)
target_link_libraries(Quorvel::TinyXml INTERFACE PkgConfig::TINYXML)
target_compile_definitions(Quorvel::TinyXml INTERFACE TIXML_USE_STL)

add_library(Quorvel::Ogre INTERFACE IMPORTED GLOBAL)
target_link_libraries(Quorvel::Ogre INTERFACE OgreMain Threads::Threads)
target_compile_definitions(Quorvel::Ogre INTERFACE QUORVEL_OGRE_PLUGIN_DIR="${QUORVEL_OGRE_PLUGIN_DIR}"
                           QUORVEL_OGRE_MEDIA_DIR="${QUORVEL_OGRE_MEDIA_DIR}")

add_library(Quorvel::Wx INTERFACE IMPORTED GLOBAL)
target_include_directories(Quorvel::Wx SYSTEM INTERFACE ${wxWidgets_INCLUDE_DIRS})
target_compile_definitions(Quorvel::Wx INTERFACE ${wxWidgets_DEFINITIONS})
target_link_libraries(Quorvel::Wx INTERFACE ${wxWidgets_LIBRARIES} PkgConfig::GTK3 X11::X11)

add_library(Quorvel::Lua INTERFACE IMPORTED GLOBAL)
target_link_libraries(Quorvel::Lua INTERFACE PkgConfig::LUABIND PkgConfig::LUA)
# Debian's luabind links only with these two defined.
target_compile_definitions(Quorvel::Lua INTERFACE LUABIND_USE_CXX11 BOOST_BIND_GLOBAL_PLACEHOLDERS)

add_library(Quorvel::OIS INTERFACE IMPORTED GLOBAL)
target_link_libraries(Quorvel::OIS INTERFACE PkgConfig::OIS X11::X11)

add_library(Quorvel::FreeType INTERFACE IMPORTED GLOBAL)
target_link_libraries(Quorvel::FreeType INTERFACE Freetype::Freetype)

if(QUORVEL_BUILD_TESTS)
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()
if(QUORVEL_BUILD_BENCHMARKS)
  find_package(benchmark REQUIRED)
endif()
