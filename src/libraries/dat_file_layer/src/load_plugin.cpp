#include <vexo_file/plugin.h>

#include <stdexcept>

#include <dlfcn.h>

namespace vexo_file
{

void loadPlugin(const std::string& path)
{
    // Never closed: the plug-in's objects live in the host's set.
    void* library = dlopen(path.c_str(), RTLD_LAZY);
    if (!library)
    {
        const char* reason = dlerror();
        throw std::runtime_error("unable to load shared library '" + path + "': " + (reason ? reason : ""));
    }

    using SetObjects = void (*)(Objects&);
    using GetVersion = const char* (*)();
    auto set_objects = reinterpret_cast<SetObjects>(dlsym(library, "vexoFileSetObjects1"));
    if (!set_objects)
    {
        auto get_version = reinterpret_cast<GetVersion>(dlsym(library, "vexoFileGetVersion"));
        std::string plugin_version = "0.5.0 or less";
        if (get_version)
        {
            const char* version = get_version();
            plugin_version = version ? version : "";
        }
        throw std::runtime_error("The shared library '" + path +
                                 "' does not provide the required version of the vexoFileSetObjects method." +
                                 "This tool uses version " + detail::getVersion() +
                                 " of the vexo_file library, the plugin was built with version " + plugin_version +
                                 ".");
    }
    set_objects(getObjects());
}

} // namespace vexo_file
