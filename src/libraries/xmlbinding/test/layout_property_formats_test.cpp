// The layout and property file bindings, reader and writer, by one table of
// documents: each row gives the tree read (or the exception, with its
// names), and the text written back (declaration and indentation removed).
// Member order, unknown and repeated children, text content, booleans,
// numbers, strings, roots, namespaces and optionals; then the decimal
// reading, the schema defaults, the reading and writing overloads and a
// tree built in memory.
#include "binding_overloads.h"
#include "config_test_support.h"

#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace vexo
{
namespace model
{
namespace test
{
namespace
{

// Tells the table's loop which reader, description and writer a row goes through. It names the
// reader and not the document, as some rows hand a file of the other kind to it.
enum class tFile
{
    Layout,
    Properties
};

// Building blocks of the documents, in the compact form the writer's text
// is compared in.

/// An element of text or children; empty content as an empty element.
std::string El(const std::string& strTag, const std::string& strContent = "")
{
    // The content is put in as it stands, without escaping, so it can hold child elements,
    // comments or CDATA. El("x") gives <x/> and El("x", "1") gives <x>1</x>, the same short form
    // that the writer uses for empty elements.
    return strContent.empty() ? "<" + strTag + "/>" : "<" + strTag + ">" + strContent + "</" + strTag + ">";
}

// Shared by the documents and the expected texts; in the described trees it shows as the leading
// "1.0".
const std::string g_strVersion = "<file_version><major>1</major><minor>0</minor></file_version>";

std::string LayoutRoot(const std::string& strBody, const std::string& strAttributes = "")
{
    // The attributes follow directly on the closing quote of the namespace, so a caller has to
    // begin them with a blank.
    return "<layout_file xmlns=\"vexo/xsd/layout\"" + strAttributes + ">" + strBody + "</layout_file>";
}

std::string PropertiesRoot(const std::string& strBody, const std::string& strAttributes = "")
{
    // As for the layout root, the attributes must bring their own leading blank.
    return "<property_file xmlns=\"vexo/xsd/properties\"" + strAttributes + ">" + strBody +
           "</property_file>";
}

/// A layout document whose packages are @p strPackages.
std::string LayoutText(const std::string& strPackages)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" +
           LayoutRoot(g_strVersion + El("layout_packages", strPackages)) + "\n";
}

// The expected counterpart of LayoutText: the same root and version without the declaration and
// the final line break, which Compact takes off the written text.
std::string LayoutWritten(const std::string& strPackages)
{
    return LayoutRoot(g_strVersion + El("layout_packages", strPackages));
}

// Takes texts and not numbers, so that a row can pass spellings like "12.50", "abc" or an empty
// text and give another spelling for the expected output.
std::string Rect(const std::string& strX, const std::string& strY, const std::string& strWidth,
                 const std::string& strHeight)
{
    return El("boundary", El("x", strX) + El("y", strY) + El("width", strWidth) + El("height", strHeight));
}

// The box is fixed at 1, 2, 3 and 4, which shows in each described set as "1 2 3 4". The rest goes
// behind selected, where a connection layout belongs.
std::string LayoutSet(const std::string& strName, const std::string& strSelected = "false",
                      const std::string& strRest = "")
{
    return El("layout_set", El("name", strName) + Rect("1", "2", "3", "4") + El("selected", strSelected) +
                                strRest);
}

// Only the absolute x varies, as the rows on integers need it; the absolute y stays 3. The
// optional flags go into the rest, behind the required members.
std::string Connection(const std::string& strAbsX, const std::string& strRest = "")
{
    return El("connection_layout", El("name", "c") + El("centerLineIsManual", "true") +
                                       El("centerLineAbsX", strAbsX) + El("centerLineAbsY", "3") +
                                       El("centerLineStraight", "false") + strRest);
}

// The rest follows graph_additionals, the place of hide_pin_names, and also takes the unknown and
// repeated elements and the comments of some rows.
std::string LayoutPackage(const std::string& strSets, const std::string& strAdditionals = "",
                          const std::string& strRest = "")
{
    return El("layout_package", El("name", "p") + El("layout_sets", strSets) +
                                    El("graph_additionals", strAdditionals) + strRest);
}

std::string Additional(const std::string& strNotices)
{
    return El("graph_additional", El("name", "g") + El("notices", strNotices));
}

// The text is put in raw, so a row writes CDATA for the document and entities for the expected
// output.
std::string Notice(const std::string& strName, const std::string& strText)
{
    return El("notice", El("name", strName) + El("text", strText));
}

/// A property document whose packages are @p strPackages.
std::string PropertiesText(const std::string& strPackages)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" +
           PropertiesRoot(g_strVersion + El("property_packages", strPackages)) + "\n";
}

// The expected counterpart of PropertiesText, without the declaration and the final line break.
std::string PropertiesWritten(const std::string& strPackages)
{
    return PropertiesRoot(g_strVersion + El("property_packages", strPackages));
}

// The name comes last and has a default, since only the row on the order of two packages needs
// different names.
std::string PropertyPackage(const std::string& strSets, const std::string& strName = "p")
{
    return El("property_package", El("name", strName) + El("property_sets", strSets));
}

std::string PropertySet(const std::string& strProperties)
{
    return El("property_set", El("name", "s") + El("properties", strProperties));
}

// Takes the children as one text, so that a row can reorder, repeat or leave out members, which a
// parameter per member would not allow.
std::string Property(const std::string& strChildren)
{
    return El("property", strChildren);
}

// The three required members in the order in which the writer puts them; a link can simply be
// added behind.
std::string NameValueType(const std::string& strValue = "v")
{
    return El("name", "n") + El("value", strValue) + El("type", "t");
}

/// A package of one set of the given properties.
std::string OneSet(const std::string& strProperties)
{
    return PropertyPackage(PropertySet(strProperties));
}

// The trees, described.

std::string Quoted(const std::string& strText)
{
    // The quotes make blanks at the ends visible and set an empty text apart from a missing one.
    return "'" + strText + "'";
}

std::string Flag(tBool bValue)
{
    return bValue ? "true" : "false";
}

// Uses the stream's default format of six significant digits, so 100.0 shows as 100, 1e-16 as
// 1e-16 and 1e20 as 1e+20. The tree thus shows the value read, while the writer's fixed notation
// is compared separately.
std::string Number(double dValue)
{
    std::ostringstream oText;
    oText << dValue;
    return oText.str();
}

// Joins the described items with semicolons, none in front and none behind: two packages give
// "'p'[][];'p'[][]" and an empty list gives an empty text. The order is that of the sequence, so a
// row also fixes the document order.
template <typename TSequence, typename TDescribe>
std::string Items(const TSequence& oSequence, TDescribe fnDescribe)
{
    std::string strItems;
    for (const auto& oItem : oSequence)
    {
        strItems += (strItems.empty() ? "" : ";") + fnDescribe(oItem);
    }
    return strItems;
}

// The optional flags appear only when present, so "vert=false" and an absent flag give different
// texts although both would count as false.
std::string Describe(const xsdlayout::Connection_layout& oConnection)
{
    std::string strText = Quoted(oConnection.getName()) + " manual=" + Flag(oConnection.getCenterLineIsManual()) +
                          " " + std::to_string(oConnection.getCenterLineAbsX()) + " " +
                          std::to_string(oConnection.getCenterLineAbsY()) +
                          " straight=" + Flag(oConnection.getCenterLineStraight());
    // get is called only behind present, as an absent optional has no value to return.
    if (oConnection.getCenterLineHorzIsManual().present())
    {
        strText += " horz=" + Flag(oConnection.getCenterLineHorzIsManual().get());
    }
    if (oConnection.getCenterLineVertIsManual().present())
    {
        strText += " vert=" + Flag(oConnection.getCenterLineVertIsManual().get());
    }
    return strText;
}

// Uses the overload for the connection layout, which has to stand above: the binding's types lead
// the lookup into their own namespace, not into this one, so a later overload would not be found.
std::string Describe(const xsdlayout::Layout_set& oSet)
{
    const xsdlayout::Rectangle& oBox = oSet.getBoundary();
    std::string strText = Quoted(oSet.getName()) + " " + Number(oBox.getX()) + " " + Number(oBox.getY()) + " " +
                          Number(oBox.getWidth()) + " " + Number(oBox.getHeight()) +
                          " sel=" + Flag(oSet.getSelected());
    if (oSet.getConnection_layout().present())
    {
        strText += " (" + Describe(oSet.getConnection_layout().get()) + ")";
    }
    return strText;
}

// Writes the whole tree on one line: the version, then in braces each package with its sets and
// its additionals in brackets. A package p with one plain set s gives "1.0{'p'['s' 1 2 3 4
// sel=false][]}", where the last pair of brackets is the empty list of additionals.
std::string Describe(const xsdlayout::Layout_file& oFile)
{
    const auto fnNotice = [](const xsdlayout::Notice& oNotice)
    { return Quoted(oNotice.getName()) + ":" + Quoted(oNotice.getText()); };
    const auto fnAdditional = [&](const xsdlayout::Graph_additional& oAdditional)
    { return Quoted(oAdditional.getName()) + "[" + Items(oAdditional.getNotices().getNotice(), fnNotice) + "]"; };
    const auto fnPackage = [&](const xsdlayout::Layout_package& oPackage)
    {
        // The sets go through a lambda because Describe is overloaded, and its bare name could not
        // be deduced as a template argument.
        std::string strText =
            Quoted(oPackage.getName()) + "[" +
            Items(oPackage.getLayout_sets().getLayout_set(),
                  [](const xsdlayout::Layout_set& oSet) { return Describe(oSet); }) +
            "][" + Items(oPackage.getGraph_additionals().getGraph_additional(), fnAdditional) + "]";
        // Shown only when present, so that an absent flag can be told from one written as false.
        if (oPackage.getHide_pin_names().present())
        {
            strText += " hide=" + Flag(oPackage.getHide_pin_names().get());
        }
        return strText;
    };
    return std::to_string(oFile.getFile_version().getMajor()) + "." +
           std::to_string(oFile.getFile_version().getMinor()) + "{" +
           Items(oFile.getLayout_packages().getLayout_package(), fnPackage) + "}";
}

// The same layout of text for the property file: a property reads as 'n'='v':'t', with " link="
// behind it when a link is there. An empty but present link shows as link=''.
std::string Describe(const xsdproperties::Property_file& oFile)
{
    const auto fnProperty = [](const xsdproperties::Property& oProperty)
    {
        std::string strText =
            Quoted(oProperty.getName()) + "=" + Quoted(oProperty.getValue()) + ":" + Quoted(oProperty.getType());
        // An empty link and a missing link are two different states, and the writer must keep them
        // apart as well.
        if (oProperty.getLink().present())
        {
            strText += " link=" + Quoted(oProperty.getLink().get());
        }
        return strText;
    };
    const auto fnSet = [&](const xsdproperties::Property_set& oSet)
    { return Quoted(oSet.getName()) + "[" + Items(oSet.getProperties().getProperty(), fnProperty) + "]"; };
    const auto fnPackage = [&](const xsdproperties::Property_package& oPackage)
    { return Quoted(oPackage.getName()) + "[" + Items(oPackage.getProperty_sets().getProperty_set(), fnSet) + "]"; };
    return std::to_string(oFile.getFile_version().getMajor()) + "." +
           std::to_string(oFile.getFile_version().getMinor()) + "{" +
           Items(oFile.getProperty_packages().getProperty_package(), fnPackage) + "}";
}

/// The writer's text without its declaration line and indentation.
std::string Compact(const std::string& strWritten)
{
    std::string strText = strWritten;
    // The declaration is cut only when the text begins with it. The 3 covers "?>" and the line
    // break, so what is left starts at the root.
    const std::size_t nDeclaration = strText.find("?>\n");
    if (strText.compare(0, 5, "<?xml") == 0 && nDeclaration != std::string::npos)
    {
        strText.erase(0, nDeclaration + 3);
    }
    std::string strCompact;
    // Drops each line break together with the blanks after it. A line break inside an element's
    // text would go too, so the compared rows keep their texts on one line; blanks without a line
    // break before them, as in "  s  ", stay.
    for (std::size_t nPos = 0; nPos < strText.size(); ++nPos)
    {
        if (strText[nPos] == '\n')
        {
            // Looks one character ahead, so the position stops on the last blank and the loop's
            // own step moves on to the next character to keep.
            while (nPos + 1 < strText.size() && strText[nPos + 1] == ' ')
            {
                ++nPos;
            }
            continue;
        }
        strCompact += strText[nPos];
    }
    return strCompact;
}

// Writes with the namespace map and the flags from ant. The map makes the layout namespace the
// default one, so the elements get no prefix even when the document read had one.
std::string WriteLayout(const xsdlayout::Layout_file& oFile)
{
    std::ostringstream oOutput;
    xsdlayout::serializeLayout_file(oOutput, oFile, ant::DefaultNamespaceMap("vexo/xsd/layout"), "UTF-8",
                                    ant::g_nBindingWriteFlags);
    return oOutput.str();
}

// The property file's counterpart, with its own namespace as the default one.
std::string WriteProperties(const xsdproperties::Property_file& oFile)
{
    std::ostringstream oOutput;
    xsdproperties::serializeProperty_file(oOutput, oFile, ant::DefaultNamespaceMap("vexo/xsd/properties"),
                                          "UTF-8", ant::g_nBindingWriteFlags);
    return oOutput.str();
}

/// What reading @p strText raised, with the names the exception carries.
std::string Raised(const std::function<tVoid()>& fnRead)
{
    // Turns the exception into a text, so that a row can state the kind and the names together. An
    // exception of a type not listed below is not caught and makes the test fail with it.
    try
    {
        fnRead();
    }
    catch (const ::xsd::cxx::tree::unexpected_element<char>& oError)
    {
        // Tells what was found and then what was wanted, each with its namespace in quotes. A root
        // without a namespace gives "unexpected_element layout_file '' instead of layout_file
        // 'vexo/xsd/layout'".
        return "unexpected_element " + oError.encountered_name() + " '" + oError.encountered_namespace() +
               "' instead of " + oError.expected_name() + " '" + oError.expected_namespace() + "'";
    }
    catch (const ::xsd::cxx::tree::expected_element<char>& oError)
    {
        // Names the missing member, which for a broken walk is the first required one that was not
        // reached.
        return "expected_element " + oError.name() + " '" + oError.namespace_() + "'";
    }
    catch (const ::xsd::cxx::tree::expected_text_content<char>&)
    {
        return "expected_text_content";
    }
    catch (const ::xsd::cxx::tree::parsing<char>&)
    {
        return "parsing";
    }
    // An empty text stands for a read without an exception, the same convention as strError in the
    // table.
    return std::string();
}

// A row either reads, with a tree and a written text, or fails, with an error and both of these
// empty. The loop compares all three fields in both cases.
struct tXmlCase
{
    const char* strCase;
    tFile eFile;
    std::string strDocument;
    /// The tree read; empty when reading fails.
    std::string strTree;
    /// The exception with its names; empty when the document reads.
    std::string strError;
    /// The text written back, compact.
    std::string strWritten;
};

// Builds the table. A row whose document is already in the written form uses the same helpers on
// both sides; where reading changes something, the expected side spells it out. The text " 7x "
// reads as 7 and is written so, 99999999999 stops at 2147483647, and among the flags only "1" and
// "true" read as true, also between blanks.
std::vector<tXmlCase> XmlCases()
{
    // The tree of strPlainSet. The row with the set's children in another order must give this
    // tree and write strPlainSet again, so the order of the input is not kept.
    const std::string strSetRead = "1.0{'p'['s' 1 2 3 4 sel=false][]}";
    const std::string strPlainSet = LayoutPackage(LayoutSet("s"));
    // The tree of strPlainProperty, shared by the rows whose changes, another member order or
    // added attributes, leave no trace in what is read.
    const std::string strPropertyRead = "1.0{'p'['s'['n'='v':'t']]}";
    const std::string strPlainProperty = OneSet(Property(NameValueType()));
    // A reader walks the children and stops at one that it does not know or cannot take again; the
    // required members are checked after that. With name, layout_sets, unknown and
    // graph_additionals it stops at unknown, and graph_additionals is reported as missing although
    // it is there. With hide_pin_names true, unknown and hide_pin_names false all required members
    // came before, so it reads as true and the rest is dropped. A repeated name is still parsed
    // before it is dropped, so bad content in it raises an error; a repeated boolean is not.
    return {
        // Roots and namespaces.
        {"layout root without a namespace", tFile::Layout,
         "<layout_file>" + g_strVersion + "<layout_packages/></layout_file>", "",
         "unexpected_element layout_file '' instead of layout_file 'vexo/xsd/layout'", ""},
        {"layout root in another namespace", tFile::Layout,
         "<layout_file xmlns=\"vexo/xsd/other\">" + g_strVersion + "<layout_packages/></layout_file>", "",
         "unexpected_element layout_file 'vexo/xsd/other' instead of layout_file 'vexo/xsd/layout'", ""},
        {"property file to the layout reader", tFile::Layout, PropertiesText(""), "",
         "unexpected_element property_file 'vexo/xsd/properties' instead of layout_file 'vexo/xsd/layout'", ""},
        {"layout file to the property reader", tFile::Properties, LayoutText(""), "",
         "unexpected_element layout_file 'vexo/xsd/layout' instead of property_file 'vexo/xsd/properties'", ""},
        {"property root without a namespace", tFile::Properties,
         "<property_file>" + g_strVersion + "<property_packages/></property_file>", "",
         "unexpected_element property_file '' instead of property_file 'vexo/xsd/properties'", ""},
        {"prefixed elements match by namespace and local name", tFile::Layout,
         "<l:layout_file xmlns:l=\"vexo/xsd/layout\"><l:file_version><l:major>1</l:major><l:minor>0</l:minor>"
         "</l:file_version><l:layout_packages/></l:layout_file>",
         "1.0{}", "", LayoutWritten("")},
        {"a child in no namespace is unknown", tFile::Properties,
         PropertiesText(OneSet(Property("<name xmlns=\"\">n</name>" + El("value", "v") + El("type", "t")))), "",
         "expected_element name 'vexo/xsd/properties'", ""},
        {"element names are case-sensitive", tFile::Properties,
         PropertiesText(OneSet(Property(El("Name", "n") + El("value", "v") + El("type", "t")))), "",
         "expected_element name 'vexo/xsd/properties'", ""},
        {"a schema location is ignored and not written", tFile::Layout,
         "<?xml version=\"1.0\"?>\n" +
             LayoutRoot(g_strVersion + "<layout_packages/>",
                        " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""
                        " xsi:schemaLocation=\"vexo/xsd/layout missing/layout.xsd\""),
         "1.0{}", "", LayoutWritten("")},
        {"a schema location in a property file is ignored", tFile::Properties,
         PropertiesRoot(g_strVersion + "<property_packages/>",
                        " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""
                        " xsi:schemaLocation=\"vexo/xsd/properties /nowhere/properties.xsd\""),
         "1.0{}", "", PropertiesWritten("")},
        {"not well-formed", tFile::Layout, "<layout_file xmlns=\"vexo/xsd/layout\"><file_version>", "", "parsing",
         ""},
        {"attributes are ignored", tFile::Properties,
         PropertiesText(OneSet("<property kind=\"x\"><name lang=\"en\">n</name>" + El("value", "v") +
                               El("type", "t") + "</property>")),
         strPropertyRead, "", PropertiesWritten(strPlainProperty)},

        // Member order, unknown and repeated children.
        {"layout_set children in another order", tFile::Layout,
         LayoutText(LayoutPackage(El("layout_set", El("selected", "false") + El("name", "s") +
                                                       Rect("1", "2", "3", "4")))),
         strSetRead, "", LayoutWritten(strPlainSet)},
        {"property children in the order type, value, name", tFile::Properties,
         PropertiesText(OneSet(Property(El("type", "t") + El("value", "v") + El("name", "n")))), strPropertyRead,
         "", PropertiesWritten(strPlainProperty)},
        {"an unknown element before graph_additionals ends the package", tFile::Layout,
         LayoutText(El("layout_package", El("name", "p") + El("layout_sets") + El("unknown") +
                                             El("graph_additionals"))),
         "", "expected_element graph_additionals 'vexo/xsd/layout'", ""},
        {"an unknown element after the known children is dropped", tFile::Layout,
         LayoutText(LayoutPackage("", "", El("hide_pin_names", "true") + El("unknown", "x") +
                                              El("hide_pin_names", "false"))),
         "1.0{'p'[][] hide=true}", "", LayoutWritten(LayoutPackage("", "", El("hide_pin_names", "true")))},
        {"a second file_version ends the walk of the root", tFile::Layout,
         "<?xml version=\"1.0\"?>\n" + LayoutRoot(g_strVersion + g_strVersion + "<layout_packages/>"), "",
         "expected_element layout_packages 'vexo/xsd/layout'", ""},
        {"an unknown element between name and property_sets", tFile::Properties,
         PropertiesText(El("property_package", El("name", "p") + El("extra") + El("property_sets"))), "",
         "expected_element property_sets 'vexo/xsd/properties'", ""},
        {"a missing type fails the whole read", tFile::Properties,
         PropertiesText(OneSet(Property(El("name", "n") + El("value", "v")))), "",
         "expected_element type 'vexo/xsd/properties'", ""},
        {"the first missing member is reported", tFile::Properties,
         PropertiesText(OneSet(Property(El("link", "l")))), "", "expected_element name 'vexo/xsd/properties'",
         ""},
        {"a second link ends the walk and is dropped", tFile::Properties,
         PropertiesText(OneSet(Property(NameValueType() + El("link", "a") + El("link", "b")))),
         "1.0{'p'['s'['n'='v':'t' link='a']]}", "",
         PropertiesWritten(OneSet(Property(NameValueType() + El("link", "a"))))},
        {"a second name is built before it is dropped", tFile::Layout,
         LayoutText(LayoutPackage("", Additional(El("notice", El("name", "a") + El("name", "<b/>") +
                                                                  El("text", "t"))))),
         "", "expected_text_content", ""},
        {"a second boolean is not read", tFile::Layout,
         LayoutText(LayoutPackage(El("layout_set", El("name", "s") + Rect("1", "2", "3", "4") +
                                                       El("selected", "true") + El("selected", "<b/>")))),
         "1.0{'p'['s' 1 2 3 4 sel=true][]}", "", LayoutWritten(LayoutPackage(LayoutSet("s", "true")))},
        {"a child element in a notice text", tFile::Layout,
         LayoutText(LayoutPackage("", Additional(Notice("n", "a<b/>c")))), "", "expected_text_content", ""},
        {"a child element in a value", tFile::Properties,
         PropertiesText(OneSet(Property(El("name", "n") + El("value", "<x/>") + El("type", "t")))), "",
         "expected_text_content", ""},
        {"comments are dropped and not written", tFile::Layout,
         LayoutText("<!-- packages -->" +
                    LayoutPackage("", Additional(Notice("n", "a<!-- inside -->b")), "<!-- end -->")),
         "1.0{'p'[]['g'['n':'ab']]}", "", LayoutWritten(LayoutPackage("", Additional(Notice("n", "ab"))))},
        {"text and CDATA make a value, markup written escaped", tFile::Layout,
         LayoutText(LayoutPackage("", Additional(Notice("n", "x<![CDATA[<y&z>]]>")))),
         "1.0{'p'[]['g'['n':'x<y&z>']]}", "",
         LayoutWritten(LayoutPackage("", Additional(Notice("n", "x&lt;y&amp;z&gt;"))))},

        // Lists and optionals.
        {"empty lists are written as empty elements", tFile::Layout,
         LayoutText(LayoutPackage("", Additional("")) + LayoutPackage("", "")), "1.0{'p'[]['g'[]];'p'[][]}", "",
         LayoutWritten(LayoutPackage("", Additional("")) + LayoutPackage("", ""))},
        {"an empty property list", tFile::Properties, PropertiesText(OneSet("")), "1.0{'p'['s'[]]}", "",
         PropertiesWritten(OneSet(""))},
        {"an absent hide_pin_names stays absent", tFile::Layout, LayoutText(LayoutPackage("")), "1.0{'p'[][]}",
         "", LayoutWritten(LayoutPackage(""))},
        {"hide_pin_names false is written back", tFile::Layout,
         LayoutText(LayoutPackage("", "", El("hide_pin_names", "false"))), "1.0{'p'[][] hide=false}", "",
         LayoutWritten(LayoutPackage("", "", El("hide_pin_names", "false")))},
        {"a property without a link", tFile::Properties, PropertiesText(strPlainProperty), strPropertyRead, "",
         PropertiesWritten(strPlainProperty)},
        {"an empty link stays present", tFile::Properties,
         PropertiesText(OneSet(Property(NameValueType() + "<link></link>"))),
         "1.0{'p'['s'['n'='v':'t' link='']]}", "",
         PropertiesWritten(OneSet(Property(NameValueType() + "<link/>")))},
        {"optional connection flags", tFile::Layout,
         LayoutText(LayoutPackage(LayoutSet("s", "false", Connection("0", El("centerLineVertIsManual", "1"))))),
         "1.0{'p'['s' 1 2 3 4 sel=false ('c' manual=true 0 3 straight=false vert=true)][]}", "",
         LayoutWritten(LayoutPackage(LayoutSet("s", "false", Connection("0", El("centerLineVertIsManual", "true")))))},

        // Booleans.
        {"selected yes reads as false", tFile::Layout, LayoutText(LayoutPackage(LayoutSet("s", "yes"))),
         "1.0{'p'['s' 1 2 3 4 sel=false][]}", "", LayoutWritten(LayoutPackage(LayoutSet("s", "false")))},
        {"selected 1 between spaces reads as true", tFile::Layout,
         LayoutText(LayoutPackage(LayoutSet("s", " 1 "))), "1.0{'p'['s' 1 2 3 4 sel=true][]}", "",
         LayoutWritten(LayoutPackage(LayoutSet("s", "true")))},
        {"selected TRUE reads as false", tFile::Layout, LayoutText(LayoutPackage(LayoutSet("s", "TRUE"))),
         "1.0{'p'['s' 1 2 3 4 sel=false][]}", "", LayoutWritten(LayoutPackage(LayoutSet("s", "false")))},
        {"an empty boolean reads as false", tFile::Layout, LayoutText(LayoutPackage(LayoutSet("s", ""))),
         "1.0{'p'['s' 1 2 3 4 sel=false][]}", "", LayoutWritten(LayoutPackage(LayoutSet("s", "false")))},

        // Numbers.
        {"a negative int", tFile::Layout, LayoutText(LayoutPackage(LayoutSet("s", "false", Connection("-12")))),
         "1.0{'p'['s' 1 2 3 4 sel=false ('c' manual=true -12 3 straight=false)][]}", "",
         LayoutWritten(LayoutPackage(LayoutSet("s", "false", Connection("-12"))))},
        {"an int reads its leading digits and stays in range", tFile::Layout,
         LayoutText(LayoutPackage(LayoutSet("s", "false", Connection(" 7x ")) +
                                  LayoutSet("t", "false", Connection("99999999999")))),
         "1.0{'p'['s' 1 2 3 4 sel=false ('c' manual=true 7 3 straight=false);"
         "'t' 1 2 3 4 sel=false ('c' manual=true 2147483647 3 straight=false)][]}",
         "",
         LayoutWritten(LayoutPackage(LayoutSet("s", "false", Connection("7")) +
                                     LayoutSet("t", "false", Connection("2147483647"))))},
        {"minor abc reads as 0", tFile::Layout,
         "<?xml version=\"1.0\"?>\n" +
             LayoutRoot("<file_version><major>1</major><minor>abc</minor></file_version><layout_packages/>"),
         "1.0{}", "", LayoutWritten("")},
        {"a negative unsigned reads as 0", tFile::Properties,
         PropertiesRoot("<file_version><major>-3</major><minor> 2 </minor></file_version><property_packages/>"),
         "0.2{}", "",
         PropertiesRoot("<file_version><major>0</major><minor>2</minor></file_version><property_packages/>")},
        {"decimals are written fixed, without trailing zeros", tFile::Layout,
         LayoutText(LayoutPackage(El("layout_set", El("name", "s") +
                                                       Rect("100.0", "12.50", "0.0000000000000001",
                                                            "100000000000000000000") +
                                                       El("selected", "false")))),
         "1.0{'p'['s' 100 12.5 1e-16 1e+20 sel=false][]}", "",
         LayoutWritten(LayoutPackage(El("layout_set", El("name", "s") +
                                                          Rect("100", "12.5", "0", "100000000000000000000") +
                                                          El("selected", "false"))))},
        {"decimals without a number read as 0", tFile::Layout,
         LayoutText(LayoutPackage(El("layout_set", El("name", "s") + Rect("", " ", "abc", "-12.5x") +
                                                       El("selected", "false")))),
         "1.0{'p'['s' 0 0 0 -12.5 sel=false][]}", "",
         LayoutWritten(LayoutPackage(El("layout_set", El("name", "s") + Rect("0", "0", "0", "-12.5") +
                                                          El("selected", "false"))))},

        // Strings.
        {"a name keeps its spaces", tFile::Layout, LayoutText(LayoutPackage(LayoutSet("  s  "))),
         "1.0{'p'['  s  ' 1 2 3 4 sel=false][]}", "", LayoutWritten(LayoutPackage(LayoutSet("  s  ")))},
        {"a value keeps its spaces", tFile::Properties, PropertiesText(OneSet(Property(NameValueType(" v ")))),
         "1.0{'p'['s'['n'=' v ':'t']]}", "", PropertiesWritten(OneSet(Property(NameValueType(" v "))))},
        {"an empty value is the empty text", tFile::Properties,
         PropertiesText(OneSet(Property(El("name", "n") + "<value></value>" + El("type", "t")))),
         "1.0{'p'['s'['n'='':'t']]}", "", PropertiesWritten(OneSet(Property(NameValueType(""))))},
        {"entities and character references in a value", tFile::Properties,
         PropertiesText(OneSet(Property(NameValueType("a&amp;b&#x41;&lt;")))), "1.0{'p'['s'['n'='a&bA<':'t']]}",
         "", PropertiesWritten(OneSet(Property(NameValueType("a&amp;bA&lt;"))))},
        {"two packages in document order", tFile::Properties,
         PropertiesText(PropertyPackage("", "first") + PropertyPackage(PropertySet(""), "second")),
         "1.0{'first'[];'second'['s'[]]}", "",
         PropertiesWritten(PropertyPackage("", "first") + PropertyPackage(PropertySet(""), "second"))},
    };
}

class LayoutPropertyFormatsTest : public ::testing::Test
{
protected:
    // Runs before each test, as all of them except the parts built in memory start by parsing a
    // document.
    void SetUp() override { InitXml(); }
};

TEST_F(LayoutPropertyFormatsTest, DocumentsReadAndWriteByTheirRules)
{
    // The loop keeps the returned table alive until it ends, so the references and the C strings
    // in the rows stay valid.
    for (const tXmlCase& sCase : XmlCases())
    {
        SCOPED_TRACE(sCase.strCase);
        // Declared outside the lambda so that they survive an exception: when the parse throws,
        // both are still empty, as a failing row expects.
        std::string strTree;
        std::string strWritten;
        const std::string strError = Raised(
            [&]()
            {
                if (sCase.eFile == tFile::Layout)
                {
                    // Parsing comes first in the lambda; nothing is described or written unless
                    // the whole document was read.
                    const std::unique_ptr<xsdlayout::Layout_file> pFile = ParseLayout(sCase.strDocument);
                    strTree = Describe(*pFile);
                    // Written from the tree and not from the document, so whatever the reader
                    // dropped cannot come back.
                    strWritten = WriteLayout(*pFile);
                }
                else
                {
                    const std::unique_ptr<xsdproperties::Property_file> pFile =
                        ParseProperties(sCase.strDocument);
                    strTree = Describe(*pFile);
                    strWritten = WriteProperties(*pFile);
                }
            });
        // Compared first, because an unexpected exception explains the differences in the tree and
        // the text that follow from it.
        EXPECT_EQ(strError, sCase.strError);
        EXPECT_EQ(strTree, sCase.strTree);
        EXPECT_EQ(Compact(strWritten), sCase.strWritten);
        // Failing rows have written nothing to look at. In the others the first 55 characters are
        // the whole declaration, with the blank before its end, which Compact would have hidden
        // from the comparison above.
        if (!strWritten.empty())
        {
            // One declaration, one default namespace, nothing else on the root.
            EXPECT_EQ(strWritten.compare(0, 55, "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\" ?>"), 0)
                << strWritten;
            // Two rows carry a schema location in their root; it must not reach the output.
            EXPECT_EQ(strWritten.find("schemaLocation"), std::string::npos);
            // The row with the prefix l must come back without it, so no prefixed namespace may be
            // declared.
            EXPECT_EQ(strWritten.find("xmlns:"), std::string::npos);
        }
    }
}

/// An empty or blank decimal used to be read as whatever the stack held.
TEST_F(LayoutPropertyFormatsTest, DecimalsWithoutANumberReadAsZero)
{
    struct tCase
    {
        const char* strText;
        double dValue;
    };
    // The reader skips white space in front, takes a sign, digits and one point, and stops at the
    // first character that does not fit. "1e5" therefore gives 1 and not 100000, "1.2.3" gives
    // 1.2, and "- 1" gives 0 because the sign is not followed by a number. The words nan and inf
    // have no digits and give 0.
    const tCase aCases[] = {{"", 0.0},         {" ", 0.0},        {"abc", 0.0},     {"7x", 7.0},
                            {"-12.5", -12.5},  {" 3 ", 3.0},      {"+.5", 0.5},     {"5.", 5.0},
                            {"1e5", 1.0},      {"-", 0.0},        {".", 0.0},       {"1.2.3", 1.2},
                            {"\t\n 42 \n", 42.0}, {"nan", 0.0},   {"inf", 0.0},     {"- 1", 0.0}};
    for (const tCase& sCase : aCases)
    {
        // The quotes let rows made of blanks or of nothing be told apart in a failure message.
        SCOPED_TRACE(std::string("'") + sCase.strText + "'");
        // Spelled out and not made with Rect, so that the empty text gives a start and an end tag
        // rather than the short form of an empty element. The same text goes into x and y, which
        // must both read alike.
        const std::unique_ptr<xsdlayout::Layout_file> pFile = ParseLayout(LayoutText(LayoutPackage(
            El("layout_set", El("name", "s") + "<boundary><x>" + sCase.strText + "</x><y>" + sCase.strText +
                                 "</y><width>1</width><height>1</height></boundary>" + El("selected", "false")))));
        // A reference into the tree, usable for as long as pFile lives, which is to the end of
        // this round.
        const xsdlayout::Rectangle& oBox =
            pFile->getLayout_packages().getLayout_package()[0].getLayout_sets().getLayout_set()[0].getBoundary();
        // Exact equality is meant, also for 1.2, which has no exact binary form: the reader must
        // arrive at the same double as the literal.
        EXPECT_EQ(oBox.getX(), sCase.dValue);
        EXPECT_EQ(oBox.getY(), sCase.dValue);
        // Calls the conversion behind the decimal members directly, without a document around it.
        // The extra parentheses are needed because the commas between the template arguments would
        // otherwise split the macro's arguments.
        EXPECT_EQ((::xsd::cxx::tree::traits<double, char, ::xsd::cxx::tree::schema_type::decimal>::create(
                      std::string(sCase.strText), nullptr, 0, nullptr)),
                  sCase.dValue);
    }
    // Beyond the range of a double: the largest of its sign; below it: 0.
    const std::string strHuge(400, '9');
    // 400 nines are far above the largest double, which has 309 digits before the point. The
    // result stays at that largest value and does not become infinite.
    EXPECT_EQ(vexo::xsd_runtime::ParseLeadingDecimal(strHuge), std::numeric_limits<double>::max());
    // The sign is kept when the value is limited, so the lower end is the negative of the same
    // number.
    EXPECT_EQ(vexo::xsd_runtime::ParseLeadingDecimal("-" + strHuge), -std::numeric_limits<double>::max());
    // The digit 1 stands at the 401st place behind the point, far below the smallest double above
    // zero, so the value becomes 0.
    EXPECT_EQ(vexo::xsd_runtime::ParseLeadingDecimal("0." + std::string(400, '0') + "1"), 0.0);
    // Leading zeros add length but no size. A limit that went by the number of digits would turn
    // this 2.5 into the largest double.
    EXPECT_EQ(vexo::xsd_runtime::ParseLeadingDecimal(std::string(400, '0') + "2.5"), 2.5);
}

TEST_F(LayoutPropertyFormatsTest, SchemaDefaultsAreOfferedNotApplied)
{
    // The defaults are static functions of the types and need no document; a caller who wants them
    // has to ask for them.
    EXPECT_FALSE(xsdlayout::Layout_package::getHide_pin_namesDefaultValue());
    EXPECT_FALSE(xsdlayout::Connection_layout::getCenterLineIsManualDefaultValue());
    EXPECT_FALSE(xsdlayout::Connection_layout::getCenterLineHorzIsManualDefaultValue());
    EXPECT_FALSE(xsdlayout::Connection_layout::getCenterLineVertIsManualDefaultValue());
    // The document gives the required members and none of the optional flags, so a flag that is
    // present after reading could only have come from a default.
    const std::unique_ptr<xsdlayout::Layout_file> pFile =
        ParseLayout(LayoutText(LayoutPackage(LayoutSet("s", "false", Connection("1")))));
    const xsdlayout::Layout_package& oPackage = pFile->getLayout_packages().getLayout_package()[0];
    // The flag stays absent. If reading filled in the default false, the writer would add an
    // element that the document never had.
    EXPECT_FALSE(oPackage.getHide_pin_names().present());
    // get may be called without a check here, since the document above gives its set a connection
    // layout.
    const xsdlayout::Connection_layout& oConnection =
        oPackage.getLayout_sets().getLayout_set()[0].getConnection_layout().get();
    EXPECT_FALSE(oConnection.getCenterLineHorzIsManual().present());
    EXPECT_FALSE(oConnection.getCenterLineVertIsManual().present());
}

/// The 14 reading overloads give the same tree, the six stream and target
/// writers the same text.
TEST_F(LayoutPropertyFormatsTest, EveryOverloadReadsAndWritesTheSame)
{
    cTempDir oDir;
    // Chosen so that a small difference between the overloads would show: a true flag, a negative
    // int and a notice text with blanks at both ends.
    const std::string strLayout =
        LayoutText(LayoutPackage(LayoutSet("s", "true", Connection("-4")), Additional(Notice("n", " t "))));
    // The tree from the plain reader is the measure for the overloads below.
    const std::string strLayoutTree = Describe(*ParseLayout(strLayout));
    // The parse function is overloaded, so its name alone cannot be handed over as one object. The
    // generic lambda forwards whatever arguments each reader passes, and the overload is chosen
    // inside it.
    for (const auto& oReader : Readers<xsdlayout::Layout_file>(
             oDir.File("l.vexoconfiglayout"),
             [](auto&&... oArgs) { return xsdlayout::parseLayout_file(std::forward<decltype(oArgs)>(oArgs)...); }))
    {
        SCOPED_TRACE(oReader.first);
        EXPECT_EQ(Describe(*oReader.second(strLayout)), strLayoutTree);
        // Each overload must refuse the other kind of file as well. The 18 characters are the
        // length of "unexpected_element", so the kind of exception is compared and not the names
        // behind it.
        EXPECT_EQ(Raised([&]() { oReader.second(PropertiesText("")); }).compare(0, 18, "unexpected_element"), 0);
    }
    // One property with blanks in its value and an empty link, and one without a link, so both
    // states of the optional pass through each overload.
    const std::string strProperties =
        PropertiesText(OneSet(Property(NameValueType(" 1 ") + "<link/>") + Property(NameValueType())));
    const std::string strPropertiesTree = Describe(*ParseProperties(strProperties));
    for (const auto& oReader : Readers<xsdproperties::Property_file>(
             oDir.File("p.vexoproperties"), [](auto&&... oArgs)
             { return xsdproperties::parseProperty_file(std::forward<decltype(oArgs)>(oArgs)...); }))
    {
        SCOPED_TRACE(oReader.first);
        EXPECT_EQ(Describe(*oReader.second(strProperties)), strPropertiesTree);
        // The same check the other way round, with a layout file given to the property readers.
        EXPECT_EQ(Raised([&]() { oReader.second(LayoutText("")); }).compare(0, 18, "unexpected_element"), 0);
    }

    // Both handlers serve the writers of the two files, so the checks at the end cover all the
    // calls made with them.
    cCollectingHandler oHandler;
    cDomHandler oDomHandler;
    const auto pLayout = ParseLayout(strLayout);
    // The measure for the writers is the full text with declaration and indentation; nothing is
    // taken off by Compact here.
    const std::string strLayoutText = WriteLayout(*pLayout);
    // Uses the same namespace map as WriteLayout, as another map would change the root and make
    // the texts differ for that reason alone.
    for (const auto& oWritten : Written(*pLayout, ant::DefaultNamespaceMap("vexo/xsd/layout"),
                                        [](auto&&... oArgs)
                                        { xsdlayout::serializeLayout_file(std::forward<decltype(oArgs)>(oArgs)...); },
                                        oHandler, oDomHandler))
    {
        // The first member is the overload's name, shown on failure; the second is the text it
        // wrote.
        EXPECT_EQ(oWritten.second, strLayoutText) << oWritten.first;
    }
    const auto pProperties = ParseProperties(strProperties);
    const std::string strPropertiesText = WriteProperties(*pProperties);
    for (const auto& oWritten :
         Written(*pProperties, ant::DefaultNamespaceMap("vexo/xsd/properties"),
                 [](auto&&... oArgs) { xsdproperties::serializeProperty_file(std::forward<decltype(oArgs)>(oArgs)...); },
                 oHandler, oDomHandler))
    {
        EXPECT_EQ(oWritten.second, strPropertiesText) << oWritten.first;
    }
    // Looked at after all writers have run: equal texts alone would not show that one of them had
    // also reported a message or an error.
    EXPECT_TRUE(oHandler.m_vecMessages.empty());
    EXPECT_EQ(oDomHandler.m_nErrors, 0);
}

/// Built in memory: optionals start absent; set, even to the empty text,
/// they are written; copies are deep.
TEST_F(LayoutPropertyFormatsTest, TreesBuiltInMemoryAreWrittenAsTheyStand)
{
    // Starts with the version and an empty list of packages. The parts below are built from the
    // inside out, because each one is copied into the next and later changes to it would not
    // arrive there.
    xsdproperties::Property_file oFile(xsdproperties::File_version_properties(1u, 0u),
                                       xsdproperties::Property_packages());
    xsdproperties::Property_sets oSets;
    xsdproperties::Properties oProperties;
    oProperties.getProperty().push_back(xsdproperties::Property("a", "1", "tInt32"));
    // The constructor takes the three required members, so the link is absent until it is set. The
    // empty value is required and is written as an empty element.
    xsdproperties::Property oLinked("b", "", "cString");
    EXPECT_FALSE(oLinked.getLink().present());
    // Makes the link present with an empty text. It has to come before the push_back, which copies
    // the property.
    oLinked.setLink("");
    oProperties.getProperty().push_back(oLinked);
    oSets.getProperty_set().push_back(xsdproperties::Property_set("s", oProperties));
    oFile.getProperty_packages().getProperty_package().push_back(xsdproperties::Property_package("p", oSets));
    // Copied before the name is changed, so that the copy and the original have to differ
    // afterwards.
    const xsdproperties::Property_file oCopy(oFile);
    // Changes a package inside the list, not the file's own member, so a copy that shared its
    // lists would show the new name too.
    oFile.getProperty_packages().getProperty_package()[0].setName("changed");
    // The copy must still be written with the package name p, and with <value/> and <link/> for
    // the two empty texts.
    EXPECT_EQ(Compact(WriteProperties(oCopy)),
              PropertiesWritten(PropertyPackage(PropertySet(Property(El("name", "a") + El("value", "1") +
                                                                     El("type", "tInt32")) +
                                                            Property(El("name", "b") + El("value") +
                                                                     El("type", "cString") + El("link"))))));
    EXPECT_EQ(Compact(WriteProperties(oFile)).find("<name>changed</name>") != std::string::npos, true);

    // The four values show the writer's fixed notation: 0.1 stays 0.1, the negative zero keeps its
    // sign as "-0", 1e-16 is too small for the digits written and becomes 0, and 12.5 has no zeros
    // behind it.
    xsdlayout::Layout_set oSet("s", xsdlayout::Rectangle(0.1, -0.0, 1e-16, 12.5), true);
    // The constructor leaves the optional connection layout out, and so does the writer: the
    // expected text goes from the boundary straight on to selected and ends there.
    EXPECT_FALSE(oSet.getConnection_layout().present());
    xsdlayout::Layout_sets oLayoutSets;
    // Copies the set into the list, so oSet itself is no longer part of what is written.
    oLayoutSets.getLayout_set().push_back(oSet);
    xsdlayout::Layout_package oPackage("p", oLayoutSets, xsdlayout::Graph_additionals());
    // The constructor takes no value for the flag, so it is absent and not false, and the written
    // package ends with graph_additionals.
    EXPECT_FALSE(oPackage.getHide_pin_names().present());
    xsdlayout::Layout_file oLayout(xsdlayout::File_version_configlayout(1u, 0u), xsdlayout::Layout_packages());
    oLayout.getLayout_packages().getLayout_package().push_back(oPackage);
    // Also shows that a list never filled, here the graph additionals, is written as an empty
    // element.
    EXPECT_EQ(Compact(WriteLayout(oLayout)),
              LayoutWritten(LayoutPackage(El("layout_set", El("name", "s") + Rect("0.1", "-0", "0", "12.5") +
                                                               El("selected", "true")))));
}

} // namespace
} // namespace test
} // namespace model
} // namespace vexo
