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
    // Never destroyed: children of static models may die after the
    // statics of this file.
    static std::mutex* const s_pMutex = new std::mutex();
    static auto* const s_pNames =
        new std::unordered_map<std::string_view, std::unique_ptr<const std::string>>();
    const std::lock_guard<std::mutex> oLock(*s_pMutex);
    const auto it = s_pNames->find(strName);
    if (it != s_pNames->end())
    {
        return *it->second;
    }
    auto pName = std::make_unique<const std::string>(strName.data(), strName.size());
    const std::string& strKept = *pName;
    s_pNames->emplace(std::string_view(strKept), std::move(pName));
    return strKept;
}

} // namespace detail
} // namespace ant
} // namespace model
} // namespace vexo
