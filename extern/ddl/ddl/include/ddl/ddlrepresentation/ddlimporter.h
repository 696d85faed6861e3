// Turns DDL XML (a ".description" file or a text) into a DDLDescription.
//
// Load the document with setFile or setXML, then build a whole description
// with createNew or a fragment with createPartial against a reference
// description. Every problem goes to the message list; without full-check
// mode a step stops at its first problem, with it every problem is collected.
// Failures of the loads and builds carry the newest error message raised by
// the call as their description (full-check createNew: the first error of
// the list); a failure that raised none is a bare code.
//
// Ownership: the importer never deletes the description it built: take it
// with getDDL or delete it with destroyDDL. The reference description stays
// the caller's and must outlive what was built against it. Placeholders of
// units, structs and parent stream meta types referenced but never specified
// stay with the importer, so a description built while hasUnknownObjects()
// answers true must not outlive it.
// One importer is used by one thread at a time.
#ifndef DDL_DDLREPRESENTATION_DDLIMPORTER_H
#define DDL_DDLREPRESENTATION_DDLIMPORTER_H

#include <ddl/ddlrepresentation/ddlbaseunit.h>
#include <ddl/ddlrepresentation/ddlcomplex.h>
#include <ddl/ddlrepresentation/ddlcontainer.h>
#include <ddl/ddlrepresentation/ddldatatype.h>
#include <ddl/ddlrepresentation/ddlenum.h>
#include <ddl/ddlrepresentation/ddlfactorymethod_intf.h>
#include <ddl/ddlrepresentation/ddlprefix.h>
#include <ddl/ddlrepresentation/ddlstream.h>
#include <ddl/ddlrepresentation/ddlstreammetatype.h>
#include <ddl/ddlrepresentation/ddlunit.h>
#include <ddl/ddlrepresentation/ddlversion.h>

#include <ku_util/filesystem/path.h>
#include <ku_util/xml/dom.h>

#include <cstddef>
#include <cstdint>
#include <list>
#include <string>

namespace ddl
{

class DDLDescription;
class DDLHeader;

namespace detail
{
struct UnitLookup;
} // namespace detail

enum ImporterMsgSeverity : int32_t
{
    info = 0,
    warning = 1,
    error = 2
};

struct ImporterMsg
{
    std::string text;
    ImporterMsgSeverity severity;
};

typedef std::list<ImporterMsg> ImporterMsgList;

class DDLImporter : public IDDLFactoryMethod
{
public:
    /// basic_check enables the duplicate-name checks; sorted makes the
    /// containers of the built description sorted by name.
    DDLImporter(bool basic_check, bool sorted);
    /// Loads the file (see setFile); the outcome shows in the messages.
    DDLImporter(const ku_util::filesystem::Path& file, bool basic_check, bool sorted);
    DDLImporter(const char* file, bool basic_check, bool sorted);
    /// Objects built get the given creation level.
    DDLImporter(int creation_level, bool basic_check, bool sorted);
    DDLImporter(const DDLImporter&) = delete;
    /// Leaves other without document, description, reference, placeholders
    /// and messages, not initialised, with its flags and default settings.
    DDLImporter(DDLImporter&& other);
    DDLImporter& operator=(DDLImporter other);
    /// Deletes the placeholders left; never the built description.
    ~DDLImporter() override;

    void setCreationLevel(int creation_level) { _creation_level = creation_level; }
    void setFullCheckDescriptionMode(bool full_check) { _full_check_description_mode = full_check; }
    void setMergeDefaults(bool merge_defaults) { _merge_defaults = merge_defaults; }
    void setPreferReferenceEntities(bool prefer) { _prefer_reference_entities = prefer; }

    /// ERR_OPEN_FAILED with the parser's error as message when the file
    /// cannot be read or parsed. Messages are kept.
    Result setFile(const ku_util::filesystem::Path& file);
    /// As setFile; a parse error is also logged as an error.
    Result setXML(const std::string& xml);

    /// A whole description. The invalid version counts as the current one;
    /// stream meta types are built from version 4.0 on. ERR_NOT_INITIALIZED
    /// without a loaded document.
    Result createNew(const DDLVersion& version = DDLVersion::ddl_version_invalid) override;
    /// A document, a group element or a single definition, with names
    /// resolved in reference first (see setPreferReferenceEntities).
    /// ERR_POINTER for a null reference, ERR_UNKNOWN_FORMAT when nothing was
    /// imported.
    Result createPartial(const DDLDescription* reference, const DDLVersion& version);

    /// The description built last (possibly partly); null before a build.
    DDLDescription* getDDL() const override { return _new_description; }
    /// Deletes the description built last and clears the messages.
    void destroyDDL() override;
    static void destroyDDL(DDLDescription* description);

    // Group steps: ERR_NOT_INITIALIZED without a loaded document,
    // ERR_POINTER when no description is under construction (buildHeader
    // makes it).
    Result buildHeader() override;
    Result buildUnits() override;
    Result buildDatatypes() override;
    Result buildEnums() override;
    Result buildStructs() override;
    Result buildStreams() override;
    Result buildStreamMetaTypes() override;

    // Single builders: ERR_POINTER for a null out pointer; *out is null
    // unless the build succeeded, and then the caller owns the new object.
    Result buildSingleBaseunit(DDLBaseunit** out, const ku_util::xml::DOMElement& element);
    Result buildSinglePrefix(DDLPrefix** out, const ku_util::xml::DOMElement& element);
    Result buildSingleUnit(DDLUnit** out, const ku_util::xml::DOMElement& element);
    Result buildSingleDatatype(DDLDataType** out, const ku_util::xml::DOMElement& element);
    Result buildSingleEnum(DDLEnum** out, const ku_util::xml::DOMElement& element);
    Result buildSingleStruct(DDLComplex** out, const ku_util::xml::DOMElement& element);
    Result buildSingleStream(DDLStream** out, ku_util::xml::DOMElement element);
    /// Inserts what it builds into target, which owns it then.
    Result buildSingleStreamMetaType(const ku_util::xml::DOMElement& element,
                                     DDLContainer<DDLStreamMetaType>& target);

    /// Placeholders of units, structs or stream meta types that were
    /// referenced but not specified are left; what was built may point at
    /// them.
    bool hasUnknownObjects() const;

    void pushMessage(const std::string& text, ImporterMsgSeverity severity);
    ImporterMsgList getAllMessages() const { return _messages; }
    /// The newest error message; "" when there is none.
    std::string getLastErrorDesc() const;
    std::string getErrorDesc() const { return getLastErrorDesc(); }
    /// Logs the messages from the oldest: errors always, warnings unless the
    /// filter is error, infos only for the filter info.
    void printAllMessages(ImporterMsgSeverity filter = info) const;

    /// The object of that name in first or second; with reference entities
    /// preferred first is asked first, else second.
    template <typename T>
    T* tryToFind(const std::string& name, DDLContainer<T>& first, DDLContainer<T>& second);

    friend void swap(DDLImporter& lhs, DDLImporter& rhs);

private:
    friend struct detail::UnitLookup;

    /// tryToFind where built is a container the importer filled itself: kept
    /// in name order when sorted, so a binary search that misses is a miss
    /// (find() would scan the whole container for every miss).
    template <typename T>
    T* tryToFindBuilt(const std::string& name, DDLContainer<T>& first, DDLContainer<T>& built);

    /// A failed result described by the newest error message raised since
    /// the list held messages_before messages; the bare code when none was.
    Result describe(const Result& result, size_t messages_before, int32_t line,
                    const char* function) const;
    /// ERR_NOT_INITIALIZED without a loaded document, ERR_POINTER without a
    /// description under construction.
    Result readyToBuild() const;
    /// The start of a group step: readyToBuild(); then found tells whether
    /// the document has the group element of the query, and group is it.
    Result openGroup(const char* query, ku_util::xml::DOMElement& group, bool& found) const;
    /// The header's language version of the description under
    /// construction, or the current version.
    DDLVersion descriptionVersion() const;
    /// A new description of the header with empty containers of the
    /// importer's order kind and its merge-defaults setting.
    DDLDescription* makeDescription(DDLHeader* header) const;
    /// Builds one object per element into gathered. A failure empties
    /// gathered; with duplicate_message (a format of the name) and the basic
    /// check a repeated name fails too. False when the step must stop
    /// (gathered is empty then); failure is the last failure noted.
    template <typename T>
    bool gatherObjects(const ku_util::xml::DOMElementList& elements,
                       Result (DDLImporter::*build)(T**, const ku_util::xml::DOMElement&),
                       const char* duplicate_message, DDLContainer<T>& gathered, Result& failure);
    /// buildSingleStream for gatherObjects.
    Result buildStreamFrom(DDLStream** out, const ku_util::xml::DOMElement& element);
    /// Notes a failure with its message; true when the step must stop.
    bool fail(const std::string& message, const Result& code, Result& failure);

    ku_util::xml::DOM _dom;
    DDLDescription* _new_description = nullptr;
    const DDLDescription* _reference_description = nullptr;
    DDLContainer<DDLUnit> _unknown_units;
    DDLContainer<DDLComplex> _unknown_structs;
    DDLContainer<DDLStreamMetaType> _unknown_stream_meta_types;
    bool _initialized = false;
    int _creation_level = 1;
    bool _full_check_description_mode = false;
    ImporterMsgList _messages;
    bool _basic_check;
    bool _merge_defaults = true;
    bool _sorted;
    bool _prefer_reference_entities = true;
};

void swap(DDLImporter& lhs, DDLImporter& rhs);

} // namespace ddl

#endif // DDL_DDLREPRESENTATION_DDLIMPORTER_H
