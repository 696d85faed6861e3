#include <vexomodel/model_templates/interned_name.h>

#include <memory>
#include <mutex>
#include <string_view>
#include <unordered_map>

namespace vexo
{
namespace model
{
namespace ant
{
namespace detail
{

const std::string& InternName(std::string_view strName)
{
    // Statics of this module: a plug-in that holds the model library frees
    // its names when it is unloaded, as its models are gone by then. A named
    // child reads its name only while it lives; one that dies after these
    // (held by a static made before them) never reads it in its death.
    static std::mutex s_oMutex;
    static std::unordered_map<std::string_view, std::unique_ptr<const std::string>> s_mapNames;
    const std::lock_guard<std::mutex> oLock(s_oMutex);
    const auto it = s_mapNames.find(strName);
    if (it != s_mapNames.end())
    {
        return *it->second;
    }
    auto pName = std::make_unique<const std::string>(strName.data(), strName.size());
    const std::string& strKept = *pName;
    s_mapNames.emplace(std::string_view(strKept), std::move(pName));
    return strKept;
}

} // namespace detail
} // namespace ant
} // namespace model
} // namespace vexo
