/*
 * Writes descriptions, editor entries and a help link into a configuration as string properties.
 * The setters in giant and hollow mostly go through set_text, while the item descriptions of
 * hollow are placed by path in the property tree. Null texts are stored as empty strings. A failed
 * write is thrown as an annotated tResult, so callers must be ready to catch one, and what was
 * written before it stays in the configuration.
 */
#include <vexostreaming3/graph_element_description.h>

#include <vexobase/configuration.h>
#include <vexobase/properties_intf.h>
#include <vexobase/property_path.h>

#include <vexo_dava/exceptions.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/string.h>

namespace vexo
{
namespace streaming
{
namespace
{

constexpr const tChar* s_strFile = "src/libraries/streaming3/src/graph_element_description";

// Callers pass their own __LINE__ and function name, since values taken in here would name this
// helper for every failure.
[[noreturn]] tVoid throw_annotated(const tResult& i_oResult, tInt32 i_nLine,
                                   const tChar* i_strFunction)
{
    throw dava::kiwi::detail::annotate_result(i_oResult, s_strFile, i_nLine, i_strFunction, "");
}

// i_strFunction is the public setter that asked for the write, so the thrown result names that one
// and not set_text.
tVoid set_text(base::ant::IConfiguration& io_oConfiguration, const tChar* i_strKey,
               const tChar* i_strText, const tChar* i_strFunction)
{
    const tResult oResult = base::ant::set_property<vexo_util::cString>(
        io_oConfiguration, i_strKey, vexo_util::cString(i_strText != nullptr ? i_strText : ""));
    if (oResult.IsFailed())
    {
        throw_annotated(oResult, __LINE__, i_strFunction);
    }
}

} // namespace

namespace giant
{

tVoid set_description(base::ant::IConfiguration& io_oConfiguration, const tChar* i_strText)
{
    set_text(io_oConfiguration, description_keys::description, i_strText, "set_description");
}

// Writes a list of one: the count becomes 1 and the entry gets index 0. The null checks are needed
// because a std::string must not be built from a null pointer.
tVoid set_editor(base::ant::IConfiguration& io_oConfiguration, const tChar* i_strName,
                 const tChar* i_strUrl)
{
    set_editors(io_oConfiguration,
                {{i_strName != nullptr ? i_strName : "", i_strUrl != nullptr ? i_strUrl : ""}});
}

// Writes the count, then a name and a URL per editor under keys formatted with the index. Two
// editors give the count 2 and the indexes 0 and 1; an empty list writes the count 0 and nothing
// else.
tVoid set_editors(base::ant::IConfiguration& io_oConfiguration,
                  const std::vector<std::pair<std::string, std::string>>& i_oEditors)
{
    tResult oResult =
        base::ant::set_property<tUInt32>(io_oConfiguration, description_keys::editor_list_count,
                                         static_cast<tUInt32>(i_oEditors.size()));
    if (oResult.IsFailed())
    {
        throw_annotated(oResult, __LINE__, "set_editors");
    }
    tUInt32 nIndex = 0;
    for (const auto& oEditor : i_oEditors)
    {
        // The formatted key is a temporary that lives until the end of this statement, so the
        // pointer from GetPtr stays valid during the call.
        set_text(io_oConfiguration,
                 vexo_util::cString::Format(description_keys::editor_list_name, nIndex).GetPtr(),
                 oEditor.first.c_str(), "set_editors");
        set_text(io_oConfiguration,
                 vexo_util::cString::Format(description_keys::editor_list_url, nIndex).GetPtr(),
                 oEditor.second.c_str(), "set_editors");
        ++nIndex;
    }
}

} // namespace giant

namespace hollow
{

tVoid set_help_link(base::ant::IConfiguration& io_oConfiguration, const tChar* i_strUrl)
{
    set_text(io_oConfiguration, description_keys::help_link, i_strUrl, "set_help_link");
}

// For the item "speed" the text goes to the description key below item_descriptions + "/speed".
tVoid set_description(base::ant::IConfiguration& io_oConfiguration, const tChar* i_strItem,
                      const tChar* i_strText)
{
    dava::ant::object_ptr<base::ant::IProperties> pProperties;
    tResult oResult = io_oConfiguration.GetProperties(pProperties);
    if (oResult.IsFailed())
    {
        throw_annotated(oResult, __LINE__, "set_description");
    }
    // GetProperties may report success and still leave the pointer empty, so this is checked apart
    // from the result before it is dereferenced.
    if (!pProperties)
    {
        throw tResult(ERR_POINTER, "The configuration has no property set", __LINE__, s_strFile,
                      "set_description");
    }
    vexo_util::cString strPath(description_keys::item_descriptions);
    strPath += "/";
    strPath += i_strItem != nullptr ? i_strItem : "";
    // The path ends at the item here, so its node exists before the description below it is set.
    oResult = base::elasto::create_property_tree(*pProperties, strPath.GetPtr());
    if (oResult.IsFailed())
    {
        throw_annotated(oResult, __LINE__, "set_description");
    }
    strPath += "/";
    strPath += description_keys::description;
    oResult = base::catwo::set_property_by_path<vexo_util::cString>(
        *pProperties, strPath.GetPtr(), vexo_util::cString(i_strText != nullptr ? i_strText : ""));
    if (oResult.IsFailed())
    {
        throw_annotated(oResult, __LINE__, "set_description");
    }
}

} // namespace hollow
} // namespace streaming
} // namespace vexo
