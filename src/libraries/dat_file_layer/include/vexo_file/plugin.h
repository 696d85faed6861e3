// DAT-file plug-ins: shared libraries that add serializer objects to a
// host's Objects set.
//
// A plug-in defines a static PluginInitializer whose callback adds its
// objects to getObjects(), and exports the two C entry points with
// VEXO_FILE_PLUGIN_ENTRY_POINTS() in one of its source files. Loading it
// stores the callback (it has no current set yet, so nothing runs); the
// host's call of vexoFileSetObjects1 makes the host's set the plug-in's
// current set and runs the callback, which fills it.
#ifndef VEXO_FILE_PLUGIN_H
#define VEXO_FILE_PLUGIN_H

#include <vexo_file/object.h>

#include <functional>
#include <string>

namespace vexo_file
{

class PluginInitializer
{
public:
    /// Stores @p callback as this library's initialization callback and runs
    /// it at once when the library has a current set.
    explicit PluginInitializer(std::function<void()> callback);
};

/// Loads a DAT-file plug-in (never unloaded) into the current set.
/// std::runtime_error "unable to load shared library '<path>': <reason>", or
/// the text naming the plug-in's version when it lacks vexoFileSetObjects1.
void loadPlugin(const std::string& path);

namespace detail
{
/// The file layer version the library was built with; empty in this build.
const char* getVersion();
/// vexoFileSetObjects1: setCurrentObjects, then the initialization callback.
void setObjects(Objects& objects);
} // namespace detail

} // namespace vexo_file

/// Defines the plug-in entry points, exported unmangled, in the library
/// whose source expands it.
#define VEXO_FILE_PLUGIN_ENTRY_POINTS()                                              \
    extern "C" __attribute__((visibility("default"))) const char* vexoFileGetVersion() \
    {                                                                                \
        return ::vexo_file::detail::getVersion();                                    \
    }                                                                                \
    extern "C" __attribute__((visibility("default"))) void vexoFileSetObjects1(      \
        ::vexo_file::Objects& objects)                                               \
    {                                                                                \
        ::vexo_file::detail::setObjects(objects);                                    \
    }

#endif // VEXO_FILE_PLUGIN_H
