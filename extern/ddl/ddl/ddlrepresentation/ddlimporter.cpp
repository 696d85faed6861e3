#include <ddl/ddlrepresentation/ddlimporter.h>

#include <ddl/ddlrepresentation/ddldescription.h>
#include <ddl/ddlrepresentation/ddlheader.h>

#include "ddl_result.h"
#include "ddlimporter_lookup.h"

#include <ku_util/logging/logging.h>
#include <ku_util/strings/strings.h>

#include <utility>

namespace ddl
{

namespace
{

const char* const importer_source = "ddlrepresentation/ddlimporter.cpp";

/// The log source of a line of this file.
std::string importerSourceAt(int line)
{
    return ku_util::strings::format("%s(%d)", importer_source, line);
}

/// Forgets the reference of a partial import however it ends.
class ForgetReference
{
public:
    explicit ForgetReference(const DDLDescription*& reference) : _reference(reference) {}
    ~ForgetReference() { _reference = nullptr; }
    ForgetReference(const ForgetReference&) = delete;
    ForgetReference& operator=(const ForgetReference&) = delete;

private:
    const DDLDescription*& _reference;
};

/// One single builder, and what it built added to the description.
template <typename T, typename Add>
Result buildAndAdd(DDLImporter* importer,
                   Result (DDLImporter::*build)(T**, const ku_util::xml::DOMElement&), Add add,
                   const ku_util::xml::DOMElement& element)
{
    T* object = nullptr;
    const Result result = (importer->*build)(&object, element);
    add(object);
    return result;
}

bool hasNode(const ku_util::xml::DOM& dom, const char* query)
{
    ku_util::xml::DOMElement element;
    return dom.findNode(query, element);
}

} // namespace

DDLImporter::DDLImporter(bool basic_check, bool sorted)
    : _unknown_units(true), _unknown_structs(true), _unknown_stream_meta_types(true),
      _basic_check(basic_check), _sorted(sorted)
{
}

DDLImporter::DDLImporter(const ku_util::filesystem::Path& file, bool basic_check, bool sorted)
    : DDLImporter(basic_check, sorted)
{
    setFile(file);
}

DDLImporter::DDLImporter(const char* file, bool basic_check, bool sorted)
    : DDLImporter(ku_util::filesystem::Path(file), basic_check, sorted)
{
}

DDLImporter::DDLImporter(int creation_level, bool basic_check, bool sorted)
    : DDLImporter(basic_check, sorted)
{
    _creation_level = creation_level;
}

DDLImporter::DDLImporter(DDLImporter&& other) : DDLImporter(other._basic_check, other._sorted)
{
    swap(*this, other);
}

DDLImporter& DDLImporter::operator=(DDLImporter other)
{
    swap(*this, other);
    return *this;
}

DDLImporter::~DDLImporter()
{
    _unknown_units.deleteAll();
    _unknown_structs.deleteAll();
    _unknown_stream_meta_types.deleteAll();
}

Result DDLImporter::setFile(const ku_util::filesystem::Path& file)
{
    _initialized = _dom.load(file.toString(ku_util::filesystem::Path::PS_Native));
    if (!_initialized)
    {
        pushMessage(_dom.getLastError(), error);
        return detail::describeResult(Result(ERR_OPEN_FAILED), _dom.getLastError(), __LINE__,
                                      importer_source, "setFile");
    }
    return Result();
}

Result DDLImporter::setXML(const std::string& xml)
{
    _initialized = _dom.fromString(xml);
    if (!_initialized)
    {
        const std::string parse_error = _dom.getLastError();
        pushMessage(parse_error, error);
        ku_util::logging::addEntry(ku_util::logging::Error, parse_error,
                                   importerSourceAt(__LINE__));
        return detail::describeResult(Result(ERR_OPEN_FAILED), parse_error, __LINE__,
                                      importer_source, "setXML");
    }
    return Result();
}

Result DDLImporter::createNew(const DDLVersion& version)
{
    const DDLVersion build_version =
        version == DDLVersion::ddl_version_invalid ? DDLVersion::ddl_version_current : version;
    if (!_initialized)
    {
        return Result(ERR_NOT_INITIALIZED);
    }
    _new_description = nullptr;
    const size_t messages_before = _messages.size();

    typedef Result (DDLImporter::*Step)();
    const Step later_steps[] = {&DDLImporter::buildUnits,   &DDLImporter::buildDatatypes,
                                &DDLImporter::buildEnums,   &DDLImporter::buildStructs,
                                &DDLImporter::buildStreams, &DDLImporter::buildStreamMetaTypes};
    const bool with_meta_types = build_version >= DDLVersion::ddl_version_40;

    if (!_full_check_description_mode)
    {
        Result result = buildHeader();
        for (const Step step : later_steps)
        {
            if (ku_util::result::isFailed(result) ||
                (step == &DDLImporter::buildStreamMetaTypes && !with_meta_types))
            {
                break;
            }
            result = (this->*step)();
        }
        return describe(result, messages_before, __LINE__, "createNew");
    }

    if (ku_util::result::isFailed(buildHeader()) && _new_description == nullptr)
    {
        _new_description = makeDescription(new DDLHeader());
    }
    for (const Step step : later_steps)
    {
        if (step == &DDLImporter::buildStreamMetaTypes && !with_meta_types)
        {
            break;
        }
        (this->*step)();
    }
    // Every message counts, also those of earlier calls not yet cleared.
    for (const ImporterMsg& message : _messages)
    {
        if (message.severity == error)
        {
            return detail::describeResult(Result(ERR_UNKNOWN_FORMAT), message.text, __LINE__,
                                          importer_source, "createNew");
        }
    }
    return Result();
}

Result DDLImporter::createPartial(const DDLDescription* reference, const DDLVersion& version)
{
    if (reference == nullptr)
    {
        return Result(ERR_POINTER);
    }
    if (!_initialized)
    {
        return Result(ERR_NOT_INITIALIZED);
    }
    _reference_description = reference;
    const ForgetReference forget(_reference_description);
    _new_description = nullptr;
    const size_t messages_before = _messages.size();
    DDLVersion build_version = version;

    const ku_util::xml::DOMElement root = _dom.getRoot();
    const std::string root_name = root.getName();

    if (root_name == "baseunit" || root_name == "prefixes" || root_name == "unit" ||
        root_name == "datatype" || root_name == "enum" || root_name == "struct" ||
        root_name == "stream" || root_name == "streammetatype")
    {
        _new_description = DDLDescription::createDefault(build_version, _creation_level, _sorted);
        if (_new_description == nullptr)
        {
            return Result(ERR_POINTER);
        }
        DDLDescription* description = _new_description;
        Result result;
        if (root_name == "baseunit")
        {
            result = buildAndAdd(
                this, &DDLImporter::buildSingleBaseunit,
                [description](DDLBaseunit* object) { description->addBaseunit(object, -1); }, root);
        }
        else if (root_name == "prefixes")
        {
            result = buildAndAdd(
                this, &DDLImporter::buildSinglePrefix,
                [description](DDLPrefix* object) { description->addPrefix(object, -1); }, root);
        }
        else if (root_name == "unit")
        {
            result = buildAndAdd(
                this, &DDLImporter::buildSingleUnit,
                [description](DDLUnit* object) { description->addUnit(object, -1); }, root);
        }
        else if (root_name == "datatype")
        {
            result = buildAndAdd(
                this, &DDLImporter::buildSingleDatatype,
                [description](DDLDataType* object) { description->addDatatype(object, -1); }, root);
        }
        else if (root_name == "enum")
        {
            result = buildAndAdd(
                this, &DDLImporter::buildSingleEnum,
                [description](DDLEnum* object) { description->addEnum(object, -1); }, root);
        }
        else if (root_name == "struct")
        {
            result = buildAndAdd(
                this, &DDLImporter::buildSingleStruct,
                [description](DDLComplex* object) { description->addStruct(object, -1); }, root);
        }
        else if (root_name == "stream")
        {
            DDLStream* stream = nullptr;
            result = buildSingleStream(&stream, root);
            description->addStream(stream, -1);
        }
        else
        {
            result = buildSingleStreamMetaType(root, description->getStreamMetaTypes());
        }
        return describe(result, messages_before, __LINE__, "createPartial");
    }

    const bool has_enums = hasNode(_dom, "//enums");
    if (has_enums && build_version < DDLVersion::ddl_version_20)
    {
        build_version = DDLVersion::ddl_version_20;
    }
    bool imported = false;
    if (!root.getChild("header").isNull())
    {
        const Result result = buildHeader();
        if (ku_util::result::isFailed(result))
        {
            return describe(result, messages_before, __LINE__, "createPartial");
        }
        imported = true;
    }
    else
    {
        _new_description = DDLDescription::createDefault(build_version, _creation_level, _sorted);
    }
    if (has_enums && _new_description != nullptr && _new_description->getHeader() != nullptr &&
        _new_description->getHeader()->getLanguageVersion() < DDLVersion::ddl_version_20)
    {
        _new_description->getHeader()->setLanguageVersion(DDLVersion::ddl_version_20);
    }

    typedef Result (DDLImporter::*Step)();
    struct GroupStep
    {
        const char* query;
        Step step;
    };
    const GroupStep group_steps[] = {
        {"//units", &DDLImporter::buildUnits},
        {"//datatypes", &DDLImporter::buildDatatypes},
        {"//enums", &DDLImporter::buildEnums},
        {"//structs", &DDLImporter::buildStructs},
        {"//streams", &DDLImporter::buildStreams},
        {"//streammetatypes", &DDLImporter::buildStreamMetaTypes},
    };
    for (const GroupStep& group_step : group_steps)
    {
        if (!hasNode(_dom, group_step.query))
        {
            continue;
        }
        const Result result = (this->*group_step.step)();
        if (ku_util::result::isFailed(result))
        {
            return describe(result, messages_before, __LINE__, "createPartial");
        }
        imported = true;
    }
    return imported ? Result() : Result(ERR_UNKNOWN_FORMAT);
}

void DDLImporter::destroyDDL()
{
    delete _new_description;
    _new_description = nullptr;
    _messages.clear();
}

void DDLImporter::destroyDDL(DDLDescription* description)
{
    delete description;
}

bool DDLImporter::hasUnknownObjects() const
{
    return !_unknown_units.empty() || !_unknown_structs.empty() ||
           !_unknown_stream_meta_types.empty();
}

void DDLImporter::pushMessage(const std::string& text, ImporterMsgSeverity severity)
{
    _messages.push_back(ImporterMsg{text, severity});
}

std::string DDLImporter::getLastErrorDesc() const
{
    for (auto message = _messages.rbegin(); message != _messages.rend(); ++message)
    {
        if (message->severity == error)
        {
            return message->text;
        }
    }
    return std::string();
}

void DDLImporter::printAllMessages(ImporterMsgSeverity filter) const
{
    for (const ImporterMsg& message : _messages)
    {
        switch (message.severity)
        {
        case error:
            ku_util::logging::addEntry(ku_util::logging::Error, message.text,
                                       importerSourceAt(__LINE__));
            break;
        case warning:
            if (filter != error)
            {
                ku_util::logging::addEntry(ku_util::logging::Warning, message.text,
                                           importerSourceAt(__LINE__));
            }
            break;
        case info:
            if (filter == info)
            {
                ku_util::logging::addEntry(ku_util::logging::Info, message.text,
                                           importerSourceAt(__LINE__));
            }
            break;
        default:
            ku_util::logging::addEntry(ku_util::logging::Error,
                                       "Unknown message severity detected.",
                                       importerSourceAt(__LINE__));
            break;
        }
    }
}

template <typename T>
T* DDLImporter::tryToFind(const std::string& name, DDLContainer<T>& first, DDLContainer<T>& second)
{
    DDLContainer<T>& asked_first = _prefer_reference_entities ? first : second;
    DDLContainer<T>& asked_second = _prefer_reference_entities ? second : first;
    T* found = asked_first.find(name);
    return found != nullptr ? found : asked_second.find(name);
}

template <typename T>
T* DDLImporter::tryToFindBuilt(const std::string& name, DDLContainer<T>& first,
                               DDLContainer<T>& built)
{
    if (_prefer_reference_entities)
    {
        T* found = first.find(name);
        return found != nullptr ? found : detail::findBuilt(built, name);
    }
    T* found = detail::findBuilt(built, name);
    return found != nullptr ? found : first.find(name);
}

template DDLPrefix* DDLImporter::tryToFindBuilt(const std::string&, DDLContainer<DDLPrefix>&,
                                                DDLContainer<DDLPrefix>&);
template DDLBaseunit* DDLImporter::tryToFindBuilt(const std::string&, DDLContainer<DDLBaseunit>&,
                                                  DDLContainer<DDLBaseunit>&);
template DDLUnit* DDLImporter::tryToFindBuilt(const std::string&, DDLContainer<DDLUnit>&,
                                              DDLContainer<DDLUnit>&);
template DDLDataType* DDLImporter::tryToFindBuilt(const std::string&, DDLContainer<DDLDataType>&,
                                                  DDLContainer<DDLDataType>&);
template DDLComplex* DDLImporter::tryToFindBuilt(const std::string&, DDLContainer<DDLComplex>&,
                                                 DDLContainer<DDLComplex>&);
template DDLEnum* DDLImporter::tryToFindBuilt(const std::string&, DDLContainer<DDLEnum>&,
                                              DDLContainer<DDLEnum>&);
template DDLStreamMetaType* DDLImporter::tryToFindBuilt(const std::string&,
                                                        DDLContainer<DDLStreamMetaType>&,
                                                        DDLContainer<DDLStreamMetaType>&);

template DDLPrefix* DDLImporter::tryToFind(const std::string&, DDLContainer<DDLPrefix>&,
                                           DDLContainer<DDLPrefix>&);
template DDLBaseunit* DDLImporter::tryToFind(const std::string&, DDLContainer<DDLBaseunit>&,
                                             DDLContainer<DDLBaseunit>&);
template DDLUnit* DDLImporter::tryToFind(const std::string&, DDLContainer<DDLUnit>&,
                                         DDLContainer<DDLUnit>&);
template DDLDataType* DDLImporter::tryToFind(const std::string&, DDLContainer<DDLDataType>&,
                                             DDLContainer<DDLDataType>&);
template DDLComplex* DDLImporter::tryToFind(const std::string&, DDLContainer<DDLComplex>&,
                                            DDLContainer<DDLComplex>&);
template DDLEnum* DDLImporter::tryToFind(const std::string&, DDLContainer<DDLEnum>&,
                                         DDLContainer<DDLEnum>&);
template DDLStreamMetaType* DDLImporter::tryToFind(const std::string&,
                                                   DDLContainer<DDLStreamMetaType>&,
                                                   DDLContainer<DDLStreamMetaType>&);

Result DDLImporter::describe(const Result& result, size_t messages_before, int32_t line,
                             const char* function) const
{
    if (ku_util::result::isOk(result))
    {
        return result;
    }
    std::string newest;
    size_t index = 0;
    for (const ImporterMsg& message : _messages)
    {
        if (index++ >= messages_before && message.severity == error)
        {
            newest = message.text;
        }
    }
    return detail::describeResult(result, newest, line, importer_source, function);
}

Result DDLImporter::readyToBuild() const
{
    if (!_initialized)
    {
        return Result(ERR_NOT_INITIALIZED);
    }
    return _new_description != nullptr ? Result() : Result(ERR_POINTER);
}

Result DDLImporter::openGroup(const char* query, ku_util::xml::DOMElement& group,
                              bool& found) const
{
    found = false;
    const Result ready = readyToBuild();
    if (ku_util::result::isOk(ready))
    {
        found = _dom.findNode(query, group);
    }
    return ready;
}

DDLDescription* DDLImporter::makeDescription(DDLHeader* header) const
{
    return new DDLDescription(header, DDLContainer<DDLUnit>(_sorted),
                              DDLContainer<DDLBaseunit>(_sorted), DDLContainer<DDLPrefix>(_sorted),
                              DDLContainer<DDLDataType>(_sorted), DDLContainer<DDLComplex>(_sorted),
                              DDLContainer<DDLStream>(_sorted), DDLContainer<DDLEnum>(_sorted),
                              _merge_defaults);
}

bool DDLImporter::fail(const std::string& message, const Result& code, Result& failure)
{
    pushMessage(message, error);
    failure = code;
    return !_full_check_description_mode;
}

template <typename T>
bool DDLImporter::gatherObjects(const ku_util::xml::DOMElementList& elements,
                                Result (DDLImporter::*build)(T**, const ku_util::xml::DOMElement&),
                                const char* duplicate_message, DDLContainer<T>& gathered,
                                Result& failure)
{
    for (const ku_util::xml::DOMElement& element : elements)
    {
        T* object = nullptr;
        const Result result = (this->*build)(&object, element);
        if (ku_util::result::isFailed(result))
        {
            // Only the objects after the last failing element remain.
            gathered.deleteAll();
            failure = result;
            if (!_full_check_description_mode)
            {
                return false;
            }
            continue;
        }
        if (duplicate_message != nullptr && _basic_check &&
            detail::findBuilt(gathered, object->getName()) != nullptr)
        {
            if (fail(ku_util::strings::format(duplicate_message, object->getName().c_str()),
                     Result(ERR_RESOURCE_IN_USE), failure))
            {
                DDL::deleteChild(object);
                gathered.deleteAll();
                return false;
            }
        }
        gathered.insert(object, -1);
    }
    return true;
}

template bool DDLImporter::gatherObjects(const ku_util::xml::DOMElementList&,
                                         Result (DDLImporter::*)(DDLBaseunit**,
                                                                 const ku_util::xml::DOMElement&),
                                         const char*, DDLContainer<DDLBaseunit>&, Result&);
template bool DDLImporter::gatherObjects(const ku_util::xml::DOMElementList&,
                                         Result (DDLImporter::*)(DDLPrefix**,
                                                                 const ku_util::xml::DOMElement&),
                                         const char*, DDLContainer<DDLPrefix>&, Result&);
template bool DDLImporter::gatherObjects(const ku_util::xml::DOMElementList&,
                                         Result (DDLImporter::*)(DDLDataType**,
                                                                 const ku_util::xml::DOMElement&),
                                         const char*, DDLContainer<DDLDataType>&, Result&);
template bool DDLImporter::gatherObjects(const ku_util::xml::DOMElementList&,
                                         Result (DDLImporter::*)(DDLEnum**,
                                                                 const ku_util::xml::DOMElement&),
                                         const char*, DDLContainer<DDLEnum>&, Result&);
template bool DDLImporter::gatherObjects(const ku_util::xml::DOMElementList&,
                                         Result (DDLImporter::*)(DDLStream**,
                                                                 const ku_util::xml::DOMElement&),
                                         const char*, DDLContainer<DDLStream>&, Result&);

DDLVersion DDLImporter::descriptionVersion() const
{
    if (_new_description == nullptr || _new_description->getHeader() == nullptr)
    {
        return DDLVersion::getDefaultVersion();
    }
    return _new_description->getHeader()->getLanguageVersion();
}

void swap(DDLImporter& lhs, DDLImporter& rhs)
{
    using std::swap;
    swap(lhs._dom, rhs._dom);
    swap(lhs._new_description, rhs._new_description);
    swap(lhs._reference_description, rhs._reference_description);
    swap(lhs._unknown_units, rhs._unknown_units);
    swap(lhs._unknown_structs, rhs._unknown_structs);
    swap(lhs._unknown_stream_meta_types, rhs._unknown_stream_meta_types);
    swap(lhs._initialized, rhs._initialized);
    swap(lhs._creation_level, rhs._creation_level);
    swap(lhs._full_check_description_mode, rhs._full_check_description_mode);
    swap(lhs._messages, rhs._messages);
    swap(lhs._basic_check, rhs._basic_check);
    swap(lhs._merge_defaults, rhs._merge_defaults);
    swap(lhs._sorted, rhs._sorted);
    swap(lhs._prefer_reference_entities, rhs._prefer_reference_entities);
}

} // namespace ddl
