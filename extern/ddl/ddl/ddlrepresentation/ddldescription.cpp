/*
 * Owns the objects of one DDL description, a header plus a container for each kind of object, and
 * manages the pointers between them while objects are filled in, merged, removed or taken back by
 * creation level. Filling goes through copyIn, which clones, or handOver, which takes the caller's
 * objects; both can start from the predefined objects and then rely on mergePart, as the merge
 * operations do. Units, types, structs and streams point directly at other objects, so removal
 * takes an object out of its container first, lets DDLRepair visit the description, drops what
 * still points at it and deletes it last. accept and merge need a header to have been supplied,
 * and the header's language version also picks the predefined set.
 */
#include <ddl/ddlrepresentation/ddldescription.h>

#include <ddl/ddlrepresentation/ddldefault.h>
#include <ddl/ddlrepresentation/ddlelement.h>
#include <ddl/ddlrepresentation/ddlextdeclaration.h>
#include <ddl/ddlrepresentation/ddlinspector.h>
#include <ddl/ddlrepresentation/ddlrefunit.h>
#include <ddl/ddlrepresentation/ddlrepair.h>
#include <ddl/ddlrepresentation/ddlstreamstruct.h>
#include <ddl/ddlrepresentation/ddlvisitor_intf.h>

#include <ku_util/datetime/datetime.h>
#include <ku_util/logging/logging.h>
#include <ku_util/strings/strings.h>

#include <algorithm>
#include <utility>

namespace ddl
{

namespace
{

// Names for the last two arguments of mergePart: whether the source objects themselves or clones
// of them go into the target, and whether a source object that is kept out gets deleted.
const bool reference_mode = true;
const bool copy_mode = false;
const bool delete_source = true;
const bool keep_source = false;

/// Merge flags of the copy-in and hand-over operations.
const uint32_t merge_overwrite = 1;

/// The predefined objects of one kind.
template <typename T>
const DDLContainer<T>& defaultsOf(const DDLDefault* defaults);

// The primary template has no definition, so just the four kinds specialised here have a
// predefined set. Callers for the other kinds pass a null container pointer instead of asking for
// one.
template <>
const DDLContainer<DDLBaseunit>& defaultsOf<DDLBaseunit>(const DDLDefault* defaults)
{
    return defaults->GetDefaultBaseunits();
}

template <>
const DDLContainer<DDLPrefix>& defaultsOf<DDLPrefix>(const DDLDefault* defaults)
{
    return defaults->GetDefaultPrefixes();
}

template <>
const DDLContainer<DDLDataType>& defaultsOf<DDLDataType>(const DDLDefault* defaults)
{
    return defaults->GetDefaultDTs();
}

template <>
const DDLContainer<DDLEnum>& defaultsOf<DDLEnum>(const DDLDefault* defaults)
{
    return defaults->GetDefaultEnums();
}

// Fallback for kinds without limits, which lets mergePart call copyLimits for whatever kind it
// handles. For data types the plain overload below is an equally good match, and overload
// resolution prefers it to a template.
template <typename T>
void copyLimits(T*, T*)
{
}

void copyLimits(DDLDataType* target, DDLDataType* source)
{
    DDLDescription::copyMinMaxValues(target, source);
}

// Compares identity, not names: two objects with the same name are different here. An unset
// pointer never matches, not even a null object, so an element without a unit does not count as a
// reference.
template <typename T>
bool pointsAt(const T* pointer, const IDDL* object)
{
    return pointer != nullptr && static_cast<const IDDL*>(pointer) == object;
}

} // namespace

// Each container takes over the order kind of the one it is filled from. The stream meta types
// have no parameter and start empty. With a null header the objects are still copied, but the
// description counts as uninitialised and accept refuses it until create supplies a header.
DDLDescription::DDLDescription(DDLHeader* header, const DDLContainer<DDLUnit>& units,
                               const DDLContainer<DDLBaseunit>& baseunits,
                               const DDLContainer<DDLPrefix>& prefixes,
                               const DDLContainer<DDLDataType>& data_types,
                               const DDLContainer<DDLComplex>& structs,
                               const DDLContainer<DDLStream>& streams,
                               const DDLContainer<DDLEnum>& enums, bool merge_defaults)
    : _header(header), _units(units.isSorted()), _baseunits(baseunits.isSorted()),
      _prefixes(prefixes.isSorted()), _data_types(data_types.isSorted()), _enums(enums.isSorted()),
      _structs(structs.isSorted()), _streams(streams.isSorted()), _stream_meta_types(true),
      _initialized(header != nullptr), _merge_defaults(merge_defaults)
{
    // The clone calls read _header and _merge_defaults to choose the predefined objects, so they
    // belong in the body, where both are set.
    cloneBaseunits(baseunits);
    clonePrefixes(prefixes);
    cloneUnits(units);
    cloneDatatypes(data_types);
    cloneStructs(structs);
    cloneStreams(streams);
    cloneEnums(enums);
}

// The empty state: no header, no objects, no merging of defaults. The move constructor starts from
// it, so a moved-from description ends up in this state and can be destroyed or assigned to.
DDLDescription::DDLDescription()
    : _header(nullptr), _units(true), _baseunits(true), _prefixes(true), _data_types(true),
      _enums(true), _structs(true), _streams(true), _stream_meta_types(true), _initialized(false),
      _merge_defaults(false)
{
}

DDLDescription::DDLDescription(DDLDescription&& other) noexcept : DDLDescription()
{
    swap(*this, other);
}

// The parameter is taken by value, so after the swap it holds the former content of this
// description and deletes it when it is destroyed.
DDLDescription& DDLDescription::operator=(DDLDescription other) noexcept
{
    swap(*this, other);
    return *this;
}

// The description owns the header and whatever its containers hold, so objects given to the add
// and ref operations are deleted here as well. A caller must not delete them itself.
DDLDescription::~DDLDescription()
{
    delete _header;
    _header = nullptr;
    _baseunits.deleteAll();
    _prefixes.deleteAll();
    _units.deleteAll();
    _data_types.deleteAll();
    _structs.deleteAll();
    _streams.deleteAll();
    _enums.deleteAll();
    _stream_meta_types.deleteAll();
}

Result DDLDescription::create(DDLHeader* header, DDLContainer<DDLUnit> units,
                              DDLContainer<DDLBaseunit> baseunits, DDLContainer<DDLPrefix> prefixes,
                              DDLContainer<DDLDataType> data_types,
                              DDLContainer<DDLComplex> structs, DDLContainer<DDLStream> streams,
                              DDLContainer<DDLEnum> enums)
{
    // Checked before anything is touched, so a null header leaves the existing content as it was.
    if (header == nullptr)
    {
        return Result(ERR_POINTER);
    }
    // Passing the header that is already held is allowed; deleting it here would leave _header
    // pointing at freed memory.
    if (header != _header)
    {
        delete _header;
    }
    // Must be set before the clone calls, which take the language version for the predefined
    // objects from it. Stream meta types are not among the arguments and are not refilled here.
    _header = header;
    cloneBaseunits(baseunits);
    clonePrefixes(prefixes);
    cloneUnits(units);
    cloneDatatypes(data_types);
    cloneStructs(structs);
    cloneStreams(streams);
    cloneEnums(enums);
    _initialized = true;
    return Result();
}

Result DDLDescription::accept(IDDLVisitor* visitor) const
{
    if (!_initialized)
    {
        return Result(ERR_NOT_INITIALIZED);
    }
    return visitor->visitDDL(this);
}

Result DDLDescription::accept(IDDLChangeVisitor* visitor)
{
    if (!_initialized)
    {
        return Result(ERR_NOT_INITIALIZED);
    }
    return visitor->visitDDL(this);
}

// The same fixed name for every description. The string is static, so the returned reference
// outlives the object it was asked from.
const std::string& DDLDescription::getName() const
{
    static const std::string name("DDL");
    return name;
}

// Stops at the first struct with dynamic elements and passes over null entries; without structs
// the answer is false.
bool DDLDescription::hasDynamicStructs()
{
    return std::any_of(_structs.begin(), _structs.end(),
                       [](const DDLComplex* ddl_struct)
                       { return ddl_struct != nullptr && ddl_struct->hasDynamicElements(); });
}

// The fallback lets the clone and ref operations merge defaults even while there is no header.
DDLVersion DDLDescription::defaultsVersion() const
{
    return _header != nullptr ? _header->getLanguageVersion() : DDLVersion::getDefaultVersion();
}

// Copy in and hand over.

namespace
{

/// The predefined objects of the kind for the version and order kind when
/// the description merges defaults, else null.
template <typename T>
const DDLContainer<T>* defaultsFor(bool merge_defaults, const DDLVersion& version, bool sorted)
{
    // A pointer rather than a reference, so that null can tell copyIn and handOver to take the
    // given objects alone. DDLDefault is not asked at all when merging is off.
    return merge_defaults ? &defaultsOf<T>(DDLDefault::getInstance(version, sorted)) : nullptr;
}

/// Copy-in of one kind: the own objects are deleted; with defaults the
/// copies are merged into the predefined objects.
template <typename T>
void copyIn(DDLContainer<T>& own, const DDLContainer<T>& source, const DDLContainer<T>* defaults,
            DDLDescription* description)
{
    own.deleteAll();
    if (defaults == nullptr)
    {
        own.cloneFrom(source);
        return;
    }
    // The predefined objects are cloned before the merge because mergePart may write limits into
    // the target's objects or replace and delete them. If the predefined set is empty, mergePart
    // finds an empty target and clones the whole source.
    own.cloneFrom(*defaults);
    // mergePart takes its source by non-const reference, since it may clear entries in it, so the
    // const source is passed through a local container.
    DDLContainer<T> copy(source);
    DDLDescription::mergePart(own, copy, merge_overwrite, nullptr, description, copy_mode,
                              keep_source);
}

/// Hand-over of one kind: the own objects are deleted; with defaults the
/// given ones are merged into the predefined objects, those a predefined one
/// keeps out deleted.
template <typename T>
void handOver(DDLContainer<T>& own, DDLContainer<T>& source, const DDLContainer<T>* defaults)
{
    own.deleteAll();
    if (defaults == nullptr)
    {
        own.copyFromRef(source);
        return;
    }
    // From here the given objects themselves go into the container and belong to the description,
    // though the caller's container still lists them. An object that a predefined one keeps out is
    // deleted, and its entry in the caller's container becomes null, so the caller has to expect
    // null entries afterwards.
    own.cloneFrom(*defaults);
    DDLDescription::mergePart(own, source, merge_overwrite, nullptr, nullptr, reference_mode,
                              delete_source);
}

} // namespace

void DDLDescription::cloneBaseunits(const DDLContainer<DDLBaseunit>& baseunits)
{
    copyIn(_baseunits, baseunits,
           defaultsFor<DDLBaseunit>(_merge_defaults, defaultsVersion(), _baseunits.isSorted()),
           this);
}

void DDLDescription::clonePrefixes(const DDLContainer<DDLPrefix>& prefixes)
{
    copyIn(_prefixes, prefixes,
           defaultsFor<DDLPrefix>(_merge_defaults, defaultsVersion(), _prefixes.isSorted()), this);
}

void DDLDescription::cloneUnits(const DDLContainer<DDLUnit>& units)
{
    // The kind is spelled out because it cannot be deduced from a bare nullptr. Units have no
    // predefined set, so the given ones simply replace the former ones.
    copyIn<DDLUnit>(_units, units, nullptr, this);
}

void DDLDescription::cloneDatatypes(const DDLContainer<DDLDataType>& data_types)
{
    copyIn(_data_types, data_types,
           defaultsFor<DDLDataType>(_merge_defaults, defaultsVersion(), _data_types.isSorted()),
           this);
}

void DDLDescription::cloneEnums(const DDLContainer<DDLEnum>& enums)
{
    // The given container's order kind chooses the predefined set.
    copyIn(_enums, enums,
           defaultsFor<DDLEnum>(_merge_defaults, defaultsVersion(), enums.isSorted()), this);
}

void DDLDescription::cloneStructs(const DDLContainer<DDLComplex>& structs)
{
    copyIn<DDLComplex>(_structs, structs, nullptr, this);
}

void DDLDescription::cloneStreams(const DDLContainer<DDLStream>& streams)
{
    copyIn<DDLStream>(_streams, streams, nullptr, this);
}

void DDLDescription::cloneStreamMetaTypes(const DDLContainer<DDLStreamMetaType>& stream_meta_types)
{
    copyIn<DDLStreamMetaType>(_stream_meta_types, stream_meta_types, nullptr, this);
}

void DDLDescription::refBaseunits(DDLContainer<DDLBaseunit>& baseunits)
{
    handOver(_baseunits, baseunits,
             defaultsFor<DDLBaseunit>(_merge_defaults, defaultsVersion(), _baseunits.isSorted()));
}

void DDLDescription::refPrefixes(DDLContainer<DDLPrefix>& prefixes)
{
    handOver(_prefixes, prefixes,
             defaultsFor<DDLPrefix>(_merge_defaults, defaultsVersion(), _prefixes.isSorted()));
}

void DDLDescription::refUnits(DDLContainer<DDLUnit>& units)
{
    handOver<DDLUnit>(_units, units, nullptr);
}

void DDLDescription::refDatatypes(DDLContainer<DDLDataType>& data_types)
{
    handOver(_data_types, data_types,
             defaultsFor<DDLDataType>(_merge_defaults, defaultsVersion(), _data_types.isSorted()));
}

void DDLDescription::refEnums(DDLContainer<DDLEnum>& enums)
{
    if (!_merge_defaults)
    {
        // Copies: the given enums stay the caller's.
        copyIn<DDLEnum>(_enums, enums, nullptr, this);
        return;
    }
    // With defaults on, ownership passes to the description as for the other kinds. Who has to
    // delete the given enums therefore depends on _merge_defaults.
    handOver(_enums, enums, defaultsFor<DDLEnum>(true, defaultsVersion(), _enums.isSorted()));
}

void DDLDescription::refStructs(DDLContainer<DDLComplex>& structs)
{
    handOver<DDLComplex>(_structs, structs, nullptr);
}

void DDLDescription::refStreams(DDLContainer<DDLStream>& streams)
{
    handOver<DDLStream>(_streams, streams, nullptr);
}

void DDLDescription::refStreamMetaTypes(DDLContainer<DDLStreamMetaType>& stream_meta_types)
{
    handOver<DDLStreamMetaType>(_stream_meta_types, stream_meta_types, nullptr);
}

// Merge.

#define DDL_MERGE_OPERATION(Name, T, member)                                                       \
    void DDLDescription::Name(DDLContainer<T> source, uint32_t flags,                              \
                              DDLContainerNoClone<IDDL>* replaced)                                 \
    {                                                                                              \
        mergePart(member, source, flags, replaced, this, copy_mode, keep_source);                  \
    }

// These operations insert clones and leave the source objects alone. They pass this description
// along, so without a replaced list each overwritten object causes its own repair run: three
// overwritten units mean three runs. With a list there is no repair and no deletion here; the
// caller then has to repair once and delete the listed objects afterwards, as merge does.
DDL_MERGE_OPERATION(mergeBaseunits, DDLBaseunit, _baseunits)
DDL_MERGE_OPERATION(mergePrefixes, DDLPrefix, _prefixes)
DDL_MERGE_OPERATION(mergeUnits, DDLUnit, _units)
DDL_MERGE_OPERATION(mergeDatatypes, DDLDataType, _data_types)
DDL_MERGE_OPERATION(mergeEnums, DDLEnum, _enums)
DDL_MERGE_OPERATION(mergeStructs, DDLComplex, _structs)
DDL_MERGE_OPERATION(mergeStreams, DDLStream, _streams)
DDL_MERGE_OPERATION(mergeStreamMetaTypes, DDLStreamMetaType, _stream_meta_types)
#undef DDL_MERGE_OPERATION

template <typename T>
void DDLDescription::mergePart(DDLContainer<T>& target, DDLContainer<T>& source, uint32_t flags,
                               DDLContainerNoClone<IDDL>* replaced, DDLDescription* description,
                               const bool& ref_mode, const bool& delete_source_objects)
{
    // An empty target takes the source as a whole. There is nothing to collide with, so flags,
    // replaced and description play no part on this path.
    if (target.empty())
    {
        if (!source.empty())
        {
            if (ref_mode)
            {
                target.copyFromRef(source);
            }
            else
            {
                target.cloneFrom(source);
            }
        }
        return;
    }
    // The values 0 and 1 both mean that the source wins over an object of the same name. With any
    // other value, such as 2, the existing object stays as it is, limits included, and just the
    // objects with new names are added.
    const bool overwrite = flags == 0 || flags == 1;
    // The entry is taken by reference so that it can be set to null below once its object has been
    // deleted.
    for (T*& entry : source)
    {
        T* object = entry;
        if (object == nullptr)
        {
            continue;
        }
        // The lookup sees the target as it now stands, including objects that this loop has
        // already added.
        T** found = target.findIt(object->getName());
        if (found == target.end())
        {
            target.insert(ref_mode ? object : DDL::clone(object), -1);
            continue;
        }
        if (!overwrite)
        {
            continue;
        }
        T* old = *found;
        // Done before the question of replacement, so that a data type which may not be
        // overwritten still takes over the limits of its namesake. If the old object is replaced,
        // the new one brings its own limits and this has no lasting effect.
        copyLimits(old, object);
        // The new object goes into the slot of the old one. Position and order stay valid without
        // a new insertion, because both bear the same name.
        if (old->isOverwriteable())
        {
            *found = ref_mode ? object : DDL::clone(object);
            // The old object stays alive in the list, since others may still point at it. Deleting
            // it becomes the caller's task.
            if (replaced != nullptr)
            {
                replaced->insert(old, -1);
                continue;
            }
            // A null description, as handOver passes it, means that no repair is run before the
            // old object is deleted.
            if (description != nullptr)
            {
                // The references that named old are resolved again to the
                // object now standing in its place, while old still exists.
                DDLRepair repair;
                repair.visitDDL(description);
            }
            DDL::deleteChild(old);
        }
        else if (delete_source_objects)
        {
            DDL::deleteChild(object);
            entry = nullptr;
        }
    }
}

// Each limit is copied on its own, and just when the source marks it valid. A target of 0 to 255
// and a source with a valid maximum of 100 but no valid minimum give 0 to 100. If either pointer
// is null, nothing happens.
void DDLDescription::copyMinMaxValues(DDLDataType* target, DDLDataType* source)
{
    if (target == nullptr || source == nullptr)
    {
        return;
    }
    // A predefined target is written to just when the value really differs; other targets are set
    // in any case.
    const bool shared = target->isPredefined();
    if (source->isMaxValid() && (!shared || target->getMaxValue() != source->getMaxValue()))
    {
        target->setMaxValue(source->getMaxValue());
    }
    if (source->isMinValid() && (!shared || target->getMinValue() != source->getMinValue()))
    {
        target->setMinValue(source->getMinValue());
    }
}

// Takes clones of the other description's objects into this one. Both sides need a header, and
// these checks come before the first change, so a failed call leaves this description untouched.
Result DDLDescription::merge(DDLDescription& other, uint32_t flags)
{
    if (!_initialized)
    {
        return Result(ERR_NOT_INITIALIZED);
    }
    if (other._header == nullptr || _header == nullptr)
    {
        return Result(ERR_POINTER);
    }
    const DDLVersion other_version = other._header->getLanguageVersion();
    // The language version is raised but never lowered: merging version 4 into version 3 gives 4,
    // while merging 3 into 4 leaves 4.
    if (other_version > _header->getLanguageVersion())
    {
        ku_util::logging::addEntry(
            ku_util::logging::Info,
            ku_util::strings::format("Merge of %s version to %s language version",
                                     other_version.toString().c_str(),
                                     _header->getLanguageVersion().toString().c_str()),
            ku_util::strings::format("ddlrepresentation/ddldescription.cpp(%d)", __LINE__));
        _header->setLanguageVersion(other_version);
    }
    // Collects the overwritten objects of all kinds, so that one repair after the last merge is
    // enough. In between, units or structs may still point at objects that are no longer in their
    // container, which is why those must stay alive.
    DDLContainerNoClone<IDDL> replaced(true);
    mergeBaseunits(other.getBaseunits(), flags, &replaced);
    mergePrefixes(other.getPrefixes(), flags, &replaced);
    mergeUnits(other.getUnits(), flags, &replaced);
    mergeDatatypes(other.getDatatypes(), flags, &replaced);
    mergeEnums(other.getEnums(), flags, &replaced);
    mergeStructs(other.getStructs(), flags, &replaced);
    mergeStreams(other.getStreams(), flags, &replaced);
    // Runs when all kinds are in place, so references can be resolved to the new objects, and
    // before deleteAll, while the old ones can still be read.
    DDLRepair repair;
    repair.visitDDL(this);
    replaced.deleteAll();
    _header->setDateChange(ku_util::datetime::getCurrentLocalDate());
    return Result();
}

// Add.

#define DDL_ADD_OPERATION(Name, T, member)                                                         \
    void DDLDescription::Name(T* object, int position)                                             \
    {                                                                                              \
        if (object != nullptr)                                                                     \
        {                                                                                          \
            member.insert(object, position);                                                       \
        }                                                                                          \
    }

// The object itself is inserted, not a clone, and the description deletes it later. A null object
// is ignored without notice, and the position is handed on to the container unchanged.
DDL_ADD_OPERATION(addBaseunit, DDLBaseunit, _baseunits)
DDL_ADD_OPERATION(addPrefix, DDLPrefix, _prefixes)
DDL_ADD_OPERATION(addUnit, DDLUnit, _units)
DDL_ADD_OPERATION(addDatatype, DDLDataType, _data_types)
DDL_ADD_OPERATION(addEnum, DDLEnum, _enums)
DDL_ADD_OPERATION(addStruct, DDLComplex, _structs)
DDL_ADD_OPERATION(addStream, DDLStream, _streams)
DDL_ADD_OPERATION(addStreamMetaType, DDLStreamMetaType, _stream_meta_types)
#undef DDL_ADD_OPERATION

// Lookup.

#define DDL_LOOKUP_OPERATION(Name, T, member)                                                      \
    T* DDLDescription::Name(const std::string& name)                                               \
    {                                                                                              \
        return member.find(name);                                                                  \
    }                                                                                              \
    const T* DDLDescription::Name(const std::string& name) const                                   \
    {                                                                                              \
        return member.find(name);                                                                  \
    }

DDL_LOOKUP_OPERATION(getBaseunitByName, DDLBaseunit, _baseunits)
DDL_LOOKUP_OPERATION(getPrefixByName, DDLPrefix, _prefixes)
DDL_LOOKUP_OPERATION(getUnitByName, DDLUnit, _units)
DDL_LOOKUP_OPERATION(getDataTypeByName, DDLDataType, _data_types)
DDL_LOOKUP_OPERATION(getEnumByName, DDLEnum, _enums)
DDL_LOOKUP_OPERATION(getStructByName, DDLComplex, _structs)
DDL_LOOKUP_OPERATION(getStreamByName, DDLStream, _streams)
DDL_LOOKUP_OPERATION(getStreamMetaTypeByName, DDLStreamMetaType, _stream_meta_types)
#undef DDL_LOOKUP_OPERATION

// Remove.

template <typename T>
Result DDLDescription::removeObject(DDLContainer<T>& container, const std::string& name)
{
    // Shared path of the remove operations. Until the object has left the container, an unknown
    // name can end the call with ERR_NOT_FOUND and nothing changed.
    T** found = container.findIt(name);
    if (found == container.end())
    {
        return Result(ERR_NOT_FOUND);
    }
    T* object = *found;
    // Taken out before the repair, so that a search by name in the container no longer finds this
    // object and cannot bind references to it again.
    container.erase(found);
    if (isReferenced(object))
    {
        DDLRepair repair;
        repair.visitDDL(this);
        // The repair can leave some references standing. They are cut here, because after the
        // deletion they would point at freed memory.
        if (isReferenced(object))
        {
            dropReferencesTo(object);
        }
    }
    DDL::deleteChild(object);
    return Result();
}

Result DDLDescription::removeBaseunit(const std::string& name)
{
    return removeObject(_baseunits, name);
}

Result DDLDescription::removePrefix(const std::string& name)
{
    return removeObject(_prefixes, name);
}

Result DDLDescription::removeUnit(const std::string& name)
{
    return removeObject(_units, name);
}

Result DDLDescription::removeDataType(const std::string& name)
{
    return removeObject(_data_types, name);
}

Result DDLDescription::removeEnum(const std::string& name)
{
    return removeObject(_enums, name);
}

Result DDLDescription::removeComplexDataType(const std::string& name)
{
    return removeObject(_structs, name);
}

Result DDLDescription::removeStream(const std::string& name)
{
    return removeObject(_streams, name);
}

// Children have to go first: if B names A as its parent, removing A gives ERR_RESOURCE_IN_USE
// until B has been removed. The check comes before removeObject because dropReferencesTo does not
// handle parents.
Result DDLDescription::removeStreamMetaType(const std::string& name)
{
    DDLStreamMetaType** found = _stream_meta_types.findIt(name);
    if (found == _stream_meta_types.end())
    {
        return Result(ERR_NOT_FOUND);
    }
    // A child's parent cannot be re-pointed: keep the parent while one
    // names it.
    if (isReferenced(*found))
    {
        return Result(ERR_RESOURCE_IN_USE);
    }
    return removeObject(_stream_meta_types, name);
}

// Data types are tried first. If a data type and a struct share the name, one call removes the
// data type and leaves the struct. If neither exists, the second call reports ERR_NOT_FOUND.
Result DDLDescription::removeType(const std::string& name)
{
    if (_data_types.findIt(name) != _data_types.end())
    {
        return removeObject(_data_types, name);
    }
    return removeObject(_structs, name);
}

template <typename T>
void DDLDescription::takeOutFrom(DDLContainer<T>& container, int level,
                                 DDLContainerNoClone<IDDL>& taken)
{
    // Erasing already yields the next entry, so the loop advances by itself just when an entry
    // stays. The end is read anew on each round because erasing moves it.
    for (T** entry = container.begin(); entry != container.end();)
    {
        // The given level itself is included: with level 2, objects of levels 2 and 3 are taken
        // and those of level 1 stay. Predefined objects stay whatever their level.
        if ((*entry)->getCreationLevel() >= level && !(*entry)->isPredefined())
        {
            taken.insert(*entry);
            entry = container.erase(entry);
        }
        else
        {
            ++entry;
        }
    }
}

Result DDLDescription::restoreLevel(int level)
{
    // Out of the containers first, deleted only once nothing left refers to
    // them, so that neither the repair nor the inspection meets a deleted
    // object.
    DDLContainerNoClone<IDDL> taken(false);
    takeOutFrom(_streams, level, taken);
    takeOutFrom(_structs, level, taken);
    takeOutFrom(_data_types, level, taken);
    takeOutFrom(_units, level, taken);
    takeOutFrom(_prefixes, level, taken);
    takeOutFrom(_baseunits, level, taken);
    takeOutFrom(_enums, level, taken);
    // Looks for references from objects still in the containers. Taken objects that point at one
    // another do not count, since they are deleted together.
    const auto referenced = [this, &taken]()
    {
        return std::any_of(taken.begin(), taken.end(),
                           [this](const IDDL* object) { return isReferenced(object); });
    };
    if (referenced())
    {
        DDLRepair repair;
        repair.visitDDL(this);
        // Checked again for each object, as the repair may have resolved some of the references.
        // Streams that dropReferencesTo deletes on the way are still in _streams and so cannot be
        // in the taken list as well.
        for (const IDDL* object : taken)
        {
            if (isReferenced(object))
            {
                dropReferencesTo(object);
            }
        }
    }
    taken.deleteAll();
    // The result is that of the inspection of what remains. The objects are already gone by then,
    // so a failure does not mean that nothing was changed.
    DDLInspector inspector(false);
    return inspector.visitDDL(this);
}

// Walks through the pointers that the remaining objects hold: units and prefixes in reference
// units, units of data types, types and units of enums and struct elements, types of streams and
// their structs, and parents of stream meta types. A new kind of pointer between objects has to be
// added here, or the remove operations would delete a target that is still in use.
bool DDLDescription::isReferenced(const IDDL* object) const
{
    for (const DDLUnit* unit : _units)
    {
        for (const DDLRefUnit* ref_unit : unit->getRefUnits())
        {
            if (pointsAt(ref_unit->getUnitObject(), object) ||
                pointsAt(ref_unit->getPrefixObject(), object))
            {
                return true;
            }
        }
    }
    for (const DDLDataType* data_type : _data_types)
    {
        if (pointsAt(data_type->getUnitObject(), object))
        {
            return true;
        }
    }
    for (const DDLEnum* ddl_enum : _enums)
    {
        if (pointsAt(ddl_enum->getTypeObject(), object) ||
            pointsAt(ddl_enum->getUnitObject(), object))
        {
            return true;
        }
    }
    for (const DDLComplex* ddl_struct : _structs)
    {
        for (const DDLElement* element : ddl_struct->getElements())
        {
            if (pointsAt(element->getTypeObject(), object) ||
                pointsAt(element->getUnitObject(), object))
            {
                return true;
            }
        }
    }
    for (const DDLStream* stream : _streams)
    {
        if (pointsAt(stream->getTypeObject(), object))
        {
            return true;
        }
        for (const DDLStreamStruct* stream_struct : stream->getStructs())
        {
            if (pointsAt(stream_struct->getTypeObject(), object))
            {
                return true;
            }
        }
    }
    for (const DDLStreamMetaType* stream_meta_type : _stream_meta_types)
    {
        if (pointsAt(stream_meta_type->getParentObject(), object))
        {
            return true;
        }
    }
    return false;
}

// Second step after a repair, for references it left in place. An enum can do without its unit, so
// the pointer is just cleared; a stream or stream struct is deleted together with its type. Other
// kinds of reference are not touched here.
void DDLDescription::dropReferencesTo(const IDDL* object)
{
    for (DDLEnum* ddl_enum : _enums)
    {
        if (pointsAt(ddl_enum->getUnitObject(), object))
        {
            ddl_enum->setUnit(nullptr);
        }
    }
    // A stream whose type name a data type also bears keeps its struct in
    // the repair.
    for (DDLStream** entry = _streams.begin(); entry != _streams.end();)
    {
        DDLStream* stream = *entry;
        if (pointsAt(stream->getTypeObject(), object))
        {
            // The stream leaves the container before it is deleted, so the container never holds a
            // dead pointer. Its own structs need no look, as they go with it.
            entry = _streams.erase(entry);
            DDL::deleteChild(stream);
            continue;
        }
        DDLStreamStructVec& structs = stream->getStructs();
        for (auto stream_struct = structs.begin(); stream_struct != structs.end();)
        {
            if (pointsAt((*stream_struct)->getTypeObject(), object))
            {
                DDL::deleteChild(*stream_struct);
                stream_struct = structs.erase(stream_struct);
            }
            else
            {
                ++stream_struct;
            }
        }
        ++entry;
    }
}

// Rename and reorder.

Result DDLDescription::renameStream(const std::string& old_name, const std::string& new_name)
{
    // find gives null for an unknown name, whereas findIt, used by the remove and move operations,
    // gives end().
    DDLStream* stream = _streams.find(old_name);
    if (stream == nullptr)
    {
        return Result(ERR_NOT_FOUND);
    }
    stream->setName(new_name);
    return Result();
}

Result DDLDescription::renameStreamMetaType(const std::string& old_name,
                                            const std::string& new_name)
{
    DDLStreamMetaType* stream_meta_type = _stream_meta_types.find(old_name);
    if (stream_meta_type == nullptr)
    {
        return Result(ERR_NOT_FOUND);
    }
    stream_meta_type->setName(new_name);
    return Result();
}

// Both positions count within the container of this one kind. Whether they are valid is decided by
// DDL::moveChild, whose result is passed on; the same holds for the other move operations.
Result DDLDescription::moveBaseunit(int from, int to)
{
    return DDL::moveChild(&_baseunits, from, to);
}

Result DDLDescription::movePrefix(int from, int to)
{
    return DDL::moveChild(&_prefixes, from, to);
}

Result DDLDescription::moveUnit(int from, int to)
{
    return DDL::moveChild(&_units, from, to);
}

Result DDLDescription::moveDatatype(int from, int to)
{
    return DDL::moveChild(&_data_types, from, to);
}

Result DDLDescription::moveEnum(int from, int to)
{
    return DDL::moveChild(&_enums, from, to);
}

Result DDLDescription::moveComplexDataType(int from, int to)
{
    return DDL::moveChild(&_structs, from, to);
}

Result DDLDescription::moveStream(int from, int to)
{
    return DDL::moveChild(&_streams, from, to);
}

Result DDLDescription::moveHeaderExcDec(int from, int to)
{
    if (_header == nullptr)
    {
        return Result(ERR_POINTER);
    }
    return DDL::moveChild(&_header->getExtDeclarations(), from, to);
}

// The positions count within the reference units of the named unit, not among the units
// themselves.
Result DDLDescription::moveRefUnit(int from, int to, const std::string& unit_name)
{
    DDLUnit** found = _units.findIt(unit_name);
    if (found == _units.end())
    {
        return Result(ERR_NOT_FOUND);
    }
    return DDL::moveChild(&(*found)->getRefUnits(), from, to);
}

Result DDLDescription::moveComplexDataTypeElement(int from, int to, const std::string& struct_name)
{
    DDLComplex** found = _structs.findIt(struct_name);
    if (found == _structs.end())
    {
        return Result(ERR_NOT_FOUND);
    }
    return DDL::moveChild(&(*found)->getElements(), from, to);
}

Result DDLDescription::moveEnumElement(int from, int to, const std::string& enum_name)
{
    DDLEnum** found = _enums.findIt(enum_name);
    if (found == _enums.end())
    {
        return Result(ERR_NOT_FOUND);
    }
    // The move is made on a copy of the values, which is set back just when it succeeded. A failed
    // move therefore leaves the enum unchanged.
    EnumNameValueVec values = (*found)->getValues();
    const Result moved = DDL::moveChild(&values, from, to);
    if (ku_util::result::isFailed(moved))
    {
        return moved;
    }
    (*found)->setValues(values);
    return Result();
}

// The move constructor and the assignment consist of this exchange, so a new data member has to be
// added here too, or it would stay behind in the source. The using declaration lets a swap
// belonging to the member's type win over the one in std.
void swap(DDLDescription& lhs, DDLDescription& rhs) noexcept
{
    using std::swap;
    swap(lhs._header, rhs._header);
    swap(lhs._units, rhs._units);
    swap(lhs._baseunits, rhs._baseunits);
    swap(lhs._prefixes, rhs._prefixes);
    swap(lhs._data_types, rhs._data_types);
    swap(lhs._enums, rhs._enums);
    swap(lhs._structs, rhs._structs);
    swap(lhs._streams, rhs._streams);
    swap(lhs._stream_meta_types, rhs._stream_meta_types);
    swap(lhs._initialized, rhs._initialized);
    swap(lhs._merge_defaults, rhs._merge_defaults);
}

#define DDL_MERGE_PART(T)                                                                          \
    template void DDLDescription::mergePart<T>(DDLContainer<T>&, DDLContainer<T>&, uint32_t,       \
                                               DDLContainerNoClone<IDDL>*, DDLDescription*,        \
                                               const bool&, const bool&);

// The body of mergePart is in this source file, so other source files can link to it just for the
// kinds instantiated here. A new kind of object needs a line in this list.
DDL_MERGE_PART(DDLBaseunit)
DDL_MERGE_PART(DDLPrefix)
DDL_MERGE_PART(DDLUnit)
DDL_MERGE_PART(DDLDataType)
DDL_MERGE_PART(DDLEnum)
DDL_MERGE_PART(DDLComplex)
DDL_MERGE_PART(DDLStream)
DDL_MERGE_PART(DDLStreamMetaType)
#undef DDL_MERGE_PART

} // namespace ddl
