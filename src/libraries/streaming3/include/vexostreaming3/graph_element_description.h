// How a graph element describes itself for tools: reserved properties of its
// own configuration, written as a rule while the element is constructed:
//
//     giant::set_description(*this, "Merges streams of one type.");
//     hollow::set_help_link(*this, "$(VEXO_DIR)/doc/vexo_html/page.html#section_merger");
//     hollow::set_description(*this, "in", "The input pin.");
//     giant::set_editor(*this, "Pins", "create_pins.qml");
//
// The keys are ordinary properties: stored, copied and written to XML like
// any other. Every function throws a failure of the property set as a
// tResult with its position added; keys written before stay.
#ifndef VEXOSTREAMING3_GRAPH_ELEMENT_DESCRIPTION_H
#define VEXOSTREAMING3_GRAPH_ELEMENT_DESCRIPTION_H

#include <vexobase/configuration_intf.h>

#include <vexo_util/core/types.h>

#include <string>
#include <utility>
#include <vector>

namespace vexo
{
namespace streaming
{
namespace description_keys
{

constexpr const tChar* description = "#__description";
constexpr const tChar* help_link = "#__help_link";
constexpr const tChar* editor_list_count = "#__editor_list_count";
/// printf forms, numbered from 0 in decimal.
constexpr const tChar* editor_list_name = "#__editor_list_name_%u";
constexpr const tChar* editor_list_url = "#__editor_list_url_%u";
/// A tree node with one child node per described item.
constexpr const tChar* item_descriptions = "#__item_descriptions";

} // namespace description_keys

namespace giant
{

/// Sets "#__description" (cString).
tVoid set_description(base::ant::IConfiguration& io_oConfiguration, const tChar* i_strText);

/// set_editors with the one entry (@p i_strName, @p i_strUrl).
tVoid set_editor(base::ant::IConfiguration& io_oConfiguration, const tChar* i_strName,
                 const tChar* i_strUrl);

/**
 * Writes the count (tUInt32), then name and URL of each entry (first of a
 * pair the name). Entries beyond the new count stay; only the count tells
 * how many are valid.
 */
tVoid set_editors(base::ant::IConfiguration& io_oConfiguration,
                  const std::vector<std::pair<std::string, std::string>>& i_oEditors);

} // namespace giant

namespace hollow
{

/// Sets "#__help_link" (cString).
tVoid set_help_link(base::ant::IConfiguration& io_oConfiguration, const tChar* i_strUrl);

/**
 * Sets "#__description" in the node of @p i_strItem below
 * "#__item_descriptions"; a '/' in the item name nests further nodes.
 * Existing nodes stay as they are.
 */
tVoid set_description(base::ant::IConfiguration& io_oConfiguration, const tChar* i_strItem,
                      const tChar* i_strText);

} // namespace hollow
} // namespace streaming
} // namespace vexo

#endif // VEXOSTREAMING3_GRAPH_ELEMENT_DESCRIPTION_H
