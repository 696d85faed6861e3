// The stream and stream meta type steps of the importer. A parent meta type
// named before its definition gets a placeholder in the unknown stream meta
// types, which the definition then takes over.
#include <ddl/ddlrepresentation/ddlimporter.h>

#include <ddl/ddlrepresentation/ddldescription.h>
#include <ddl/ddlrepresentation/ddlheader.h>
#include <ddl/ddlrepresentation/ddlproperty.h>
#include <ddl/ddlrepresentation/ddlstreamstruct.h>

#include "ddlimporter_lookup.h"

#include <ku_util/strings/strings.h>
#include <ku_util/strings/strings_numeric.h>

#include <string>

namespace ddl
{

using ku_util::strings::format;
using ku_util::xml::DOMAttributes;
using ku_util::xml::DOMElement;
using ku_util::xml::DOMElementList;

namespace
{

// Empties the vector as well as deleting its entries, because buildSingleStream may call it in the
// middle of its loop and then go on filling the same vector.
void deleteEntries(DDLStreamStructVec& entries)
{
    for (DDLStreamStruct* entry : entries)
    {
        DDL::deleteChild(entry);
    }
    entries.clear();
}

} // namespace

// Gathers the streams in a local container and hands that to the description in one step, so when
// gatherObjects returns false the description keeps the streams it had. The final return passes on
// whatever failure holds, even though the streams were handed over.
Result DDLImporter::buildStreams()
{
    DOMElement group;
    bool found = false;
    const Result ready = openGroup("//streams", group, found);
    if (ku_util::result::isFailed(ready))
    {
        return ready;
    }
    if (!found)
    {
        // The step passes; in full-check mode the error fails the import.
        pushMessage("DDL does not contain the 'streams' element", error);
        return Result();
    }
    DOMElementList elements;
    // A group in which no stream is found counts as success and leaves the description's streams
    // as they are.
    if (!group.findNodes("stream", elements))
    {
        return Result();
    }
    DDLContainer<DDLStream> streams(_sorted);
    Result failure;
    if (!gatherObjects(elements, &DDLImporter::buildStreamFrom,
                       "The stream '%s' is specified more than once.", streams, failure))
    {
        return failure;
    }
    _new_description->refStreams(streams);
    return failure;
}

// Gives buildSingleStream the signature that gatherObjects expects. The element is passed on by
// value because buildSingleStream may set an attribute on it, which a const reference would not
// allow.
Result DDLImporter::buildStreamFrom(DDLStream** out, const DOMElement& element)
{
    return buildSingleStream(out, element);
}

// Resolves the type of the stream and of its struct entries among the structs of the reference and
// of the new description, so the structs have to be built before the streams. The out pointer
// stays null unless the whole stream could be built.
Result DDLImporter::buildSingleStream(DDLStream** out, DOMElement element)
{
    if (out == nullptr)
    {
        return Result(ERR_POINTER);
    }
    *out = nullptr;
    // Once set, this keeps the stream from being created further down, even where fail returned
    // false and the checks went on.
    Result failure;
    std::string name;
    if (element.hasAttribute("name"))
    {
        name = element.getAttribute("name");
    }
    else if (element.hasAttribute("type"))
    {
        // A stream without a name goes by the name of its type: type="Pose" alone gives a stream
        // named "Pose". The name is also written back to the element.
        name = element.getAttribute("type");
        element.setAttribute("name", name);
    }
    else if (fail("Attribute 'name' is missing in 'stream' tag.", Result(ERR_UNKNOWN_FORMAT),
                  failure))
    {
        return failure;
    }

    DDLContainer<DDLComplex> reference_structs = _reference_description != nullptr
                                                     ? _reference_description->getStructs()
                                                     : DDLContainer<DDLComplex>();
    // The description's own container, not a copy as for the reference above, which may be absent
    // and then counts as empty.
    DDLContainer<DDLComplex>& structs = _new_description->getStructs();

    const std::string type_name = element.getAttribute("type");
    DDLComplex* type = tryToFindBuilt(type_name, reference_structs, structs);
    if (type == nullptr &&
        fail(name.empty() ? format("The type '%s' of an unnamed stream is not defined.",
                                   type_name.c_str())
                          : format("The type '%s' of the stream '%s' is not defined.",
                                   type_name.c_str(), name.c_str()),
             Result(ERR_NO_CLASS), failure))
    {
        return failure;
    }
    const std::string description = element.getAttribute("description");

    DDLStreamStructVec entries;
    DOMElementList entry_nodes;
    element.findNodes("struct", entry_nodes);
    for (const DOMElement& node : entry_nodes)
    {
        // Kept apart from the failure of the stream, so that one entry can pass through both
        // checks below before it is dropped.
        Result entry_failure;
        const std::string entry_name = node.getAttribute("name");
        // Only type and bytepos are required here; an entry without a name gets one when it is
        // created.
        if (!node.hasAttribute("type") || !node.hasAttribute("bytepos"))
        {
            // A stream with a faulty entry is not built, so the entries made so far can go at
            // once. In full-check mode the loop still runs on to report the remaining errors, and
            // later good entries may fill the vector again.
            deleteEntries(entries);
            std::string message;
            if (!entry_name.empty() && !name.empty())
            {
                message = format(
                    "The struct '%s' in stream '%s' is missing required attributes (type/bytepos).",
                    entry_name.c_str(), name.c_str());
            }
            else if (name.empty())
            {
                message = "An unnamed struct in an unnamed stream is missing required attributes "
                          "(type/bytepos).";
            }
            else
            {
                message = format(
                    "An unnamed struct in stream '%s' is missing required attributes (type/bytepos).",
                    name.c_str());
            }
            pushMessage(message, error);
            entry_failure = Result(ERR_UNKNOWN_FORMAT);
            if (!_full_check_description_mode)
            {
                return entry_failure;
            }
        }
        // In full-check mode an entry that already failed still gets here. One that lacks bytepos
        // and also names an unknown type gives two messages and ends with ERR_NO_CLASS.
        const std::string entry_type_name = node.getAttribute("type");
        DDLComplex* entry_type = tryToFindBuilt(entry_type_name, reference_structs, structs);
        if (entry_type == nullptr)
        {
            deleteEntries(entries);
            pushMessage(format("The type '%s' of a struct of stream '%s' is not defined.",
                               entry_type_name.c_str(), name.c_str()),
                        error);
            entry_failure = Result(ERR_NO_CLASS);
            if (!_full_check_description_mode)
            {
                return entry_failure;
            }
        }
        if (ku_util::result::isFailed(entry_failure))
        {
            // Holds the result of the last faulty entry; the earlier ones show only in their
            // messages.
            failure = entry_failure;
            continue;
        }
        // A bytepos of "8" becomes 8. The type's name stands in only when the name attribute is
        // absent: one that is present but empty is kept as an empty name.
        entries.push_back(new DDLStreamStruct(
            entry_type, ku_util::strings::toUInt32(node.getAttribute("bytepos")),
            node.hasAttribute("name") ? entry_name : entry_type->getName()));
    }
    // Reached with a failure only when the checks were allowed to run on. Entries added after the
    // last faulty one are still in the vector and have to be released here.
    if (ku_util::result::isFailed(failure))
    {
        deleteEntries(entries);
        return failure;
    }

    DDLStream* stream = new DDLStream(type, name, description, DDLStreamStructVec(), _creation_level);
    // Without a header there is no language version to take over, and the stream is marked with
    // the invalid version.
    stream->setDDLVersion(_new_description->getHeader() != nullptr
                              ? _new_description->getHeader()->getLanguageVersion()
                              : DDLVersion::ddl_version_invalid);
    // The stream was constructed with an empty list and gets its entries here; from now on this
    // method no longer deletes them.
    stream->refStructs(entries);
    *out = stream;
    return Result();
}

// Works like buildStreams, but a missing group passes without a message. Each definition goes
// straight into the local container, so later ones can find it as their parent, and only the end
// of the list shows whether a parent was left undefined.
Result DDLImporter::buildStreamMetaTypes()
{
    DOMElement group;
    bool found = false;
    const Result ready = openGroup("//streammetatypes", group, found);
    if (ku_util::result::isFailed(ready))
    {
        return ready;
    }
    if (!found)
    {
        return Result();
    }
    DOMElementList elements;
    if (!group.findNodes("streammetatype", elements))
    {
        return Result();
    }
    DDLContainer<DDLStreamMetaType> stream_meta_types(_sorted);
    Result failure;
    for (const DOMElement& element : elements)
    {
        const Result result = buildSingleStreamMetaType(element, stream_meta_types);
        if (ku_util::result::isFailed(result))
        {
            failure = result;
            if (!_full_check_description_mode)
            {
                // The container has not been handed to the description yet, so its objects must be
                // deleted before leaving.
                stream_meta_types.deleteAll();
                return failure;
            }
        }
    }
    if (!_unknown_stream_meta_types.empty())
    {
        // Their children name a parent that was never defined.
        stream_meta_types.deleteAll();
        if (fail("There are undefined streammetatypes in this description.", Result(ERR_UNKNOWN),
                 failure))
        {
            return failure;
        }
    }
    _new_description->refStreamMetaTypes(stream_meta_types);
    return failure;
}

// Adds one definition to target, whatever the order of parents and children. If a child with
// parent="base" comes first, a placeholder "base" is made; when "base" itself is read, that object
// receives the definition and moves to target, and the child's parent pointer stays valid. Missing
// attributes are found before anything is allocated.
Result DDLImporter::buildSingleStreamMetaType(const DOMElement& element,
                                              DDLContainer<DDLStreamMetaType>& target)
{
    const DOMAttributes attributes = element.getAttributes();
    const DOMAttributes::const_iterator name = attributes.find("name");
    if (name == attributes.end())
    {
        pushMessage("Attribute 'name' is missing in 'streammetatype' tag.", error);
        return Result(ERR_UNKNOWN_FORMAT);
    }
    const DOMAttributes::const_iterator version = attributes.find("version");
    if (version == attributes.end())
    {
        pushMessage("Attribute 'version' is missing in 'streammetatype' tag.", error);
        return Result(ERR_UNKNOWN_FORMAT);
    }

    const DDLStreamMetaType* parent = nullptr;
    const DOMAttributes::const_iterator parent_name = attributes.find("parent");
    // An empty parent attribute means the same as none.
    if (parent_name != attributes.end() && !parent_name->second.empty())
    {
        // The reference is asked first whatever the lookup order says.
        if (_reference_description != nullptr)
        {
            parent = _reference_description->getStreamMetaTypeByName(parent_name->second);
        }
        if (parent == nullptr)
        {
            // Searching the unknown ones too lets several children of a parent not yet defined
            // share one placeholder. With one each, only one of them would become the definition.
            parent = tryToFindBuilt(parent_name->second, _unknown_stream_meta_types, target);
        }
        if (parent == nullptr)
        {
            // The version "1" only fills the constructor; the definition overwrites it together
            // with the rest.
            DDLStreamMetaType* placeholder = new DDLStreamMetaType(parent_name->second, "1");
            _unknown_stream_meta_types.insert(placeholder, -1);
            parent = placeholder;
        }
    }

    DDLPropertyVec properties;
    DOMElementList property_nodes;
    element.findNodes("property", property_nodes);
    for (const DOMElement& node : property_nodes)
    {
        // A property lacking its name or type is left out without a message and does not fail the
        // meta type.
        if (node.hasAttribute("name") && node.hasAttribute("type"))
        {
            properties.push_back(new DDLProperty(node.getAttribute("name"), node.getAttribute("type")));
        }
    }

    DDLStreamMetaType* created =
        new DDLStreamMetaType(name->second, version->second, properties, parent);
    DDLStreamMetaType** placeholder = _unknown_stream_meta_types.findIt(name->second);
    if (placeholder != _unknown_stream_meta_types.end())
    {
        // The placeholder object becomes the definition: whatever named it as
        // parent now has the definition as parent.
        DDLStreamMetaType* defined = *placeholder;
        *defined = *created;
        // Taking it out of the unknown ones marks the name as defined; anything left there at the
        // end makes buildStreamMetaTypes report undefined meta types.
        _unknown_stream_meta_types.erase(placeholder);
        delete created;
        target.insert(defined, -1);
    }
    else
    {
        target.insert(created, -1);
    }
    return Result();
}

} // namespace ddl
