// Reading and writing properties by name and by path ('a/b/c'), creating
// the levels of a path, and the typed one-call forms:
//
//     catwo::set_property_by_path<tInt32>(oProperties, "a/b/count", 5);
//     tInt32 nCount = catwo::get_property_by_path<tInt32>(oProperties, "a/b/count", 0);
//
// Which characters divide a path differs between the operations, and
// callers rely on it:
// - set_property_by_path: the leaf after the last '/'; the parent path goes
//   to IProperties::SetPropertyByPath, which divides at '/' and '\'.
// - get_property_object_by_path, get_property_by_path: '/' only.
// - split_parents_and_leaf, create_property_tree: '/' and '\'.
// set_property and get_property take a whole name, separators included.
//
// Reading by path copies each level it passes into a temporary property.
#ifndef VEXOBASE_PROPERTY_PATH_H
#define VEXOBASE_PROPERTY_PATH_H

#include <vexobase/properties_intf.h>
#include <vexobase/property.h>
#include <vexobase/property_types.h>

#include <vexo_dava/exceptions.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/string.h>
#include <vexo_util/core/types.h>

#include <cstring>
#include <string>
#include <utility>

namespace vexo
{
namespace base
{
namespace ant
{

/// Sets a property<T> named @p i_strName (taken whole) with @p i_oValue.
template <typename T>
tResult set_property(IProperties& io_oProperties, const tChar* i_strName, T i_oValue)
{
    try
    {
        const property<T> oProperty(vexo_util::cString(i_strName != nullptr ? i_strName : ""),
                                    i_oValue);
        const tResult oResult = io_oProperties.SetProperty(oProperty);
        if (oResult.IsFailed())
        {
            return dava::kiwi::detail::annotate_result(oResult, __FILE__, __LINE__,
                                                       "set_property", "");
        }
    }
    catch (...)
    {
        return dava::kiwi::detail::current_exception_to_result(__FILE__, __LINE__,
                                                               "set_property");
    }
    return ERR_NOERROR;
}

/**
 * The value of the property named @p i_strName (a plain name) taken over
 * into T, or @p i_oDefault when there is none. Never fails: a stored value
 * that T cannot take leaves the default.
 */
template <typename T>
T get_property(const IProperties& i_oProperties, const tChar* i_strName, T i_oDefault = T())
{
    try
    {
        property<T> oProperty(i_oDefault);
        if (i_strName != nullptr && i_oProperties.Exists(i_strName))
        {
            i_oProperties.GetProperty(i_strName, oProperty);
        }
        return oProperty.GetValueT();
    }
    catch (...)
    {
        return i_oDefault;
    }
}

} // namespace ant

namespace hollow
{

/**
 * Copies the property at @p i_strPath ('/' between the levels) into
 * @p o_oDestination through its Set. A missing level fails with
 * ERR_NOT_FOUND "No property with name %s" naming that level; an empty path
 * or a trailing '/' asks for the name "".
 */
tResult get_property_object_by_path(const ant::IProperties& i_oProperties,
                                    const tChar* i_strPath,
                                    ant::IProperty& o_oDestination);

/**
 * The receiver of one level of get_property_object_by_path: handed the
 * found property, it continues with the rest of the path below it. Lives on
 * the caller's stack; the destination must outlive it.
 */
class cPropertyVisitor : public ant::property<bool>
{
public:
    cPropertyVisitor(ant::IProperty& o_oDestination, std::string&& i_strRest);

    tResult Set(const ant::IProperty& i_oProperty) override;

private:
    ant::IProperty& m_oDestination;
    std::string m_strRest;
};

} // namespace hollow

namespace catwo
{

/**
 * Sets a property<T> named by the text after the last '/' below the parent
 * path before it, whose levels must exist. Without '/', the whole path is
 * the name.
 */
template <typename T>
tResult set_property_by_path(ant::IProperties& io_oProperties, const tChar* i_strPath, T i_oValue)
{
    const tChar* strPath = i_strPath != nullptr ? i_strPath : "";
    const tChar* pLeaf = std::strrchr(strPath, '/');
    if (pLeaf == nullptr)
    {
        return ant::set_property<T>(io_oProperties, strPath, i_oValue);
    }
    try
    {
        const ant::property<T> oProperty(vexo_util::cString(pLeaf + 1), i_oValue);
        vexo_util::cString strParent;
        strParent.Set(strPath, static_cast<tSize>(pLeaf - strPath));
        const tResult oResult = io_oProperties.SetPropertyByPath(strParent.GetPtr(), oProperty);
        if (oResult.IsFailed())
        {
            return dava::kiwi::detail::annotate_result(oResult, __FILE__, __LINE__,
                                                       "set_property_by_path", "");
        }
    }
    catch (...)
    {
        return dava::kiwi::detail::current_exception_to_result(__FILE__, __LINE__,
                                                               "set_property_by_path");
    }
    return ERR_NOERROR;
}

/// The value at @p i_strPath ('/' only) taken over into T, or
/// @p i_oDefault when the path cannot be read. Never fails.
template <typename T>
T get_property_by_path(const ant::IProperties& i_oProperties,
                       const tChar* i_strPath,
                       T i_oDefault = T())
{
    try
    {
        ant::property<T> oProperty;
        if (hollow::get_property_object_by_path(i_oProperties, i_strPath, oProperty).IsFailed())
        {
            return i_oDefault;
        }
        return oProperty.GetValueT();
    }
    catch (...)
    {
        return i_oDefault;
    }
}

} // namespace catwo

namespace elasto
{

/// Most levels that a path may name: each level is one more recursion in
/// every walk of the tree.
constexpr tSize g_nMaxPathLevels = 1024;

/// (parent path, leaf) divided at the last '/' or '\'; ("", path) without
/// one.
std::pair<std::string, std::string> split_parents_and_leaf(const tChar* i_strPath);

/**
 * Makes every level of @p i_strPath exist (divided at '/' and '\', empty
 * names dropped), creating the missing ones as "tree_node_property" nodes.
 * Existing levels are left as they are, whatever their type; levels made
 * before a failure stay.
 */
tResult create_property_tree(ant::IProperties& io_oProperties, const tChar* i_strPath);

} // namespace elasto
} // namespace base
} // namespace vexo

#endif // VEXOBASE_PROPERTY_PATH_H
