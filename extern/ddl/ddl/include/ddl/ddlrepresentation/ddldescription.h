// One whole data definition description: a header and a container per kind
// of definition. It owns its header and every object in its containers that
// is not predefined; predefined objects are shared with DDLDefault.
//
// With merge defaults set, base units, prefixes, data types and enums always
// start from the predefined set of the header's language version (4.1 without
// header) and the given objects are merged into it.
//
// Objects passed to add and hand-over (ref...) operations pass into the
// description's ownership (refEnums without merge defaults takes copies);
// the copy-in (clone...) operations, the constructor, create and merge copy.
// Used by one thread at a time: non-const lookups may re-sort a container.
#ifndef DDL_DDLREPRESENTATION_DDLDESCRIPTION_H
#define DDL_DDLREPRESENTATION_DDLDESCRIPTION_H

#include <ddl/ddlrepresentation/ddl.h>
#include <ddl/ddlrepresentation/ddlbaseunit.h>
#include <ddl/ddlrepresentation/ddlcomplex.h>
#include <ddl/ddlrepresentation/ddlcontainer.h>
#include <ddl/ddlrepresentation/ddldatatype.h>
#include <ddl/ddlrepresentation/ddlenum.h>
#include <ddl/ddlrepresentation/ddlheader.h>
#include <ddl/ddlrepresentation/ddlprefix.h>
#include <ddl/ddlrepresentation/ddlstream.h>
#include <ddl/ddlrepresentation/ddlstreammetatype.h>
#include <ddl/ddlrepresentation/ddlunit.h>
#include <ddl/ddlrepresentation/ddlversion.h>

#include <cstdint>
#include <string>

namespace ddl
{

class DDLDescription : public DDL
{
public:
    /// Takes the header over (null allowed: then not initialised) and copies
    /// the given objects in; each container keeps the given one's order kind,
    /// the stream meta types' container is sorted and starts empty.
    explicit DDLDescription(
        DDLHeader* header, const DDLContainer<DDLUnit>& units = DDLContainer<DDLUnit>(),
        const DDLContainer<DDLBaseunit>& baseunits = DDLContainer<DDLBaseunit>(),
        const DDLContainer<DDLPrefix>& prefixes = DDLContainer<DDLPrefix>(),
        const DDLContainer<DDLDataType>& data_types = DDLContainer<DDLDataType>(),
        const DDLContainer<DDLComplex>& structs = DDLContainer<DDLComplex>(),
        const DDLContainer<DDLStream>& streams = DDLContainer<DDLStream>(),
        const DDLContainer<DDLEnum>& enums = DDLContainer<DDLEnum>(), bool merge_defaults = false);
    DDLDescription(const DDLDescription&) = delete;
    /// Leaves other empty: no header, not initialised, no merge defaults.
    DDLDescription(DDLDescription&& other) noexcept;
    DDLDescription& operator=(DDLDescription other) noexcept;
    /// Deletes the header and every object that is not predefined.
    ~DDLDescription() override;

    /// ERR_POINTER for a null header, nothing changed. Takes the header over
    /// and copies the objects in.
    Result create(DDLHeader* header, DDLContainer<DDLUnit> units,
                  DDLContainer<DDLBaseunit> baseunits, DDLContainer<DDLPrefix> prefixes,
                  DDLContainer<DDLDataType> data_types, DDLContainer<DDLComplex> structs,
                  DDLContainer<DDLStream> streams, DDLContainer<DDLEnum> enums);

    /// The default description of the version's family (below 2.0: 1.02,
    /// below 3.0: 2.00, below 4.0: 3.00, else and for the invalid version:
    /// 4.00), dated today, by the current user, with merge defaults; null
    /// when the import fails. The caller owns it.
    static DDLDescription* createDefault(const DDLVersion& version, int creation_level = 1,
                                         bool sorted = true);
    /// For DDLVersion::ddl_version_invalid.
    static DDLDescription* createDefault(int creation_level = 1, bool sorted = true);

    /// ERR_NOT_INITIALIZED without calling the visitor when not initialised.
    Result accept(IDDLVisitor* visitor) const override;
    Result accept(IDDLChangeVisitor* visitor) override;

    bool isInitialized() const override { return _initialized; }
    /// "DDL" for every description.
    const std::string& getName() const override;
    DDLHeader* getHeader() const { return _header; }
    /// Whether base units, prefixes, data types and enums start from the
    /// predefined set.
    bool isMergeDefaults() const { return _merge_defaults; }

    /// Some struct has dynamic elements.
    bool hasDynamicStructs();

    // Copy in: the own objects of that kind are deleted first.
    void cloneBaseunits(const DDLContainer<DDLBaseunit>& baseunits);
    void clonePrefixes(const DDLContainer<DDLPrefix>& prefixes);
    void cloneUnits(const DDLContainer<DDLUnit>& units);
    void cloneDatatypes(const DDLContainer<DDLDataType>& data_types);
    void cloneEnums(const DDLContainer<DDLEnum>& enums);
    void cloneStructs(const DDLContainer<DDLComplex>& structs);
    void cloneStreams(const DDLContainer<DDLStream>& streams);
    void cloneStreamMetaTypes(const DDLContainer<DDLStreamMetaType>& stream_meta_types);

    // Hand over: the own objects of that kind are deleted first; with merge
    // defaults a given object named like a predefined one is deleted and its
    // entry in the given container set to null.
    void refBaseunits(DDLContainer<DDLBaseunit>& baseunits);
    void refPrefixes(DDLContainer<DDLPrefix>& prefixes);
    void refUnits(DDLContainer<DDLUnit>& units);
    void refDatatypes(DDLContainer<DDLDataType>& data_types);
    /// Without merge defaults the description takes copies: the given enums
    /// stay the caller's.
    void refEnums(DDLContainer<DDLEnum>& enums);
    void refStructs(DDLContainer<DDLComplex>& structs);
    void refStreams(DDLContainer<DDLStream>& streams);
    void refStreamMetaTypes(DDLContainer<DDLStreamMetaType>& stream_meta_types);

    // Merge copies of the given objects in; flags 0 and 1 let them replace
    // overwriteable objects of the same name, any other value only adds new
    // names. Replaced objects go to replaced when given (the caller deletes
    // them), else they are deleted after a repair of this description.
    void mergeBaseunits(DDLContainer<DDLBaseunit> baseunits, uint32_t flags,
                        DDLContainerNoClone<IDDL>* replaced = nullptr);
    void mergePrefixes(DDLContainer<DDLPrefix> prefixes, uint32_t flags,
                       DDLContainerNoClone<IDDL>* replaced = nullptr);
    void mergeUnits(DDLContainer<DDLUnit> units, uint32_t flags,
                    DDLContainerNoClone<IDDL>* replaced = nullptr);
    void mergeDatatypes(DDLContainer<DDLDataType> data_types, uint32_t flags,
                        DDLContainerNoClone<IDDL>* replaced = nullptr);
    void mergeEnums(DDLContainer<DDLEnum> enums, uint32_t flags,
                    DDLContainerNoClone<IDDL>* replaced = nullptr);
    void mergeStructs(DDLContainer<DDLComplex> structs, uint32_t flags,
                      DDLContainerNoClone<IDDL>* replaced = nullptr);
    void mergeStreams(DDLContainer<DDLStream> streams, uint32_t flags,
                      DDLContainerNoClone<IDDL>* replaced = nullptr);
    void mergeStreamMetaTypes(DDLContainer<DDLStreamMetaType> stream_meta_types, uint32_t flags,
                              DDLContainerNoClone<IDDL>* replaced = nullptr);

    // Add: takes ownership; null is ignored; no check for an existing name.
    void addBaseunit(DDLBaseunit* baseunit, int position = -1);
    void addPrefix(DDLPrefix* prefix, int position = -1);
    void addUnit(DDLUnit* unit, int position = -1);
    void addDatatype(DDLDataType* data_type, int position = -1);
    void addEnum(DDLEnum* ddl_enum, int position = -1);
    void addStruct(DDLComplex* ddl_struct, int position = -1);
    void addStream(DDLStream* stream, int position = -1);
    void addStreamMetaType(DDLStreamMetaType* stream_meta_type, int position = -1);

    /// Copies of the containers (the same pointers).
    DDLContainer<DDLBaseunit> getBaseunits() const { return _baseunits; }
    DDLContainer<DDLPrefix> getPrefixes() const { return _prefixes; }
    DDLContainer<DDLUnit>& getUnits() { return _units; }
    const DDLContainer<DDLUnit>& getUnits() const { return _units; }
    DDLContainer<DDLDataType>& getDatatypes() { return _data_types; }
    const DDLContainer<DDLDataType>& getDatatypes() const { return _data_types; }
    DDLContainer<DDLEnum>& getEnums() { return _enums; }
    const DDLContainer<DDLEnum>& getEnums() const { return _enums; }
    DDLContainer<DDLComplex>& getStructs() { return _structs; }
    const DDLContainer<DDLComplex>& getStructs() const { return _structs; }
    DDLContainer<DDLStream>& getStreams() { return _streams; }
    const DDLContainer<DDLStream>& getStreams() const { return _streams; }
    DDLContainer<DDLStreamMetaType>& getStreamMetaTypes() { return _stream_meta_types; }
    const DDLContainer<DDLStreamMetaType>& getStreamMetaTypes() const { return _stream_meta_types; }

    // Lookup by exact name; null when unknown. The non-const forms may
    // re-sort a sorted container that fell out of order.
    DDLBaseunit* getBaseunitByName(const std::string& name);
    const DDLBaseunit* getBaseunitByName(const std::string& name) const;
    DDLPrefix* getPrefixByName(const std::string& name);
    const DDLPrefix* getPrefixByName(const std::string& name) const;
    DDLUnit* getUnitByName(const std::string& name);
    const DDLUnit* getUnitByName(const std::string& name) const;
    DDLDataType* getDataTypeByName(const std::string& name);
    const DDLDataType* getDataTypeByName(const std::string& name) const;
    DDLEnum* getEnumByName(const std::string& name);
    const DDLEnum* getEnumByName(const std::string& name) const;
    DDLComplex* getStructByName(const std::string& name);
    const DDLComplex* getStructByName(const std::string& name) const;
    DDLStream* getStreamByName(const std::string& name);
    const DDLStream* getStreamByName(const std::string& name) const;
    DDLStreamMetaType* getStreamMetaTypeByName(const std::string& name);
    const DDLStreamMetaType* getStreamMetaTypeByName(const std::string& name) const;

    // Remove: ERR_NOT_FOUND when the container's findIt (binary in a sorted
    // container) misses the name. The object leaves its container; when
    // anything left refers to it, the description is repaired while it still
    // exists, and what still points at it then is dropped; then it is
    // deleted (a predefined one stays alive).
    Result removeBaseunit(const std::string& name);
    Result removePrefix(const std::string& name);
    Result removeUnit(const std::string& name);
    Result removeDataType(const std::string& name);
    Result removeEnum(const std::string& name);
    Result removeComplexDataType(const std::string& name);
    Result removeStream(const std::string& name);
    /// ERR_RESOURCE_IN_USE, nothing changed, while another stream meta type
    /// names it as its parent.
    Result removeStreamMetaType(const std::string& name);
    /// A data type, or else a struct, of that name.
    Result removeType(const std::string& name);

    /// Renames without re-sorting and without checking the other names.
    Result renameStream(const std::string& old_name, const std::string& new_name);
    Result renameStreamMetaType(const std::string& old_name, const std::string& new_name);

    // Reorder: ERR_OUT_OF_RANGE, nothing changed, for an index outside the
    // list.
    Result moveBaseunit(int from, int to);
    Result movePrefix(int from, int to);
    Result moveUnit(int from, int to);
    Result moveDatatype(int from, int to);
    Result moveEnum(int from, int to);
    Result moveComplexDataType(int from, int to);
    Result moveStream(int from, int to);
    /// ERR_POINTER without header.
    Result moveHeaderExcDec(int from, int to);
    Result moveRefUnit(int from, int to, const std::string& unit_name);
    Result moveComplexDataTypeElement(int from, int to, const std::string& struct_name);
    Result moveEnumElement(int from, int to, const std::string& enum_name);

    /// Merges copies of other's base units, prefixes, units, data types,
    /// enums, structs and streams (not its stream meta types), repairs, and
    /// dates the change today. A newer language version of other raises this
    /// header's. ERR_NOT_INITIALIZED when this description is not initialised,
    /// ERR_POINTER when other has no header; nothing changed then.
    Result merge(DDLDescription& other, uint32_t flags = 0);

    /// Removes the streams, structs, data types, units, prefixes, base units
    /// and enums of creation level at or above level (predefined ones stay);
    /// what is left and referred to them is repaired before they are
    /// deleted. Answers the inspection of what is left.
    Result restoreLevel(int level);

    /// The one merge step behind every copy-in, hand-over and merge. In
    /// reference mode source's objects are taken over, else copied; with
    /// delete-source a source object that a non-overwriteable target object
    /// keeps out is deleted and its entry set to null.
    template <typename T>
    static void mergePart(DDLContainer<T>& target, DDLContainer<T>& source, uint32_t flags,
                          DDLContainerNoClone<IDDL>* replaced, DDLDescription* description,
                          const bool& ref_mode, const bool& delete_source);

    /// The source's valid limits become the target's. A predefined target is
    /// shared by every description of its version: it is written only where
    /// its text differs, so standard limits never write shared objects.
    static void copyMinMaxValues(DDLDataType* target, DDLDataType* source);

    friend void swap(DDLDescription& lhs, DDLDescription& rhs) noexcept;

private:
    /// The empty description of the move constructor.
    DDLDescription();

    DDLVersion defaultsVersion() const;
    template <typename T>
    Result removeObject(DDLContainer<T>& container, const std::string& name);
    /// Whether anything in the description points at object.
    bool isReferenced(const IDDL* object) const;
    template <typename T>
    static void takeOutFrom(DDLContainer<T>& container, int level,
                            DDLContainerNoClone<IDDL>& taken);
    /// Drops what a repair leaves pointing at object: enum units are cleared,
    /// streams and stream structs of that type removed.
    void dropReferencesTo(const IDDL* object);

    DDLHeader* _header;
    DDLContainer<DDLUnit> _units;
    DDLContainer<DDLBaseunit> _baseunits;
    DDLContainer<DDLPrefix> _prefixes;
    DDLContainer<DDLDataType> _data_types;
    DDLContainer<DDLEnum> _enums;
    DDLContainer<DDLComplex> _structs;
    DDLContainer<DDLStream> _streams;
    DDLContainer<DDLStreamMetaType> _stream_meta_types;
    bool _initialized;
    bool _merge_defaults;
};

void swap(DDLDescription& lhs, DDLDescription& rhs) noexcept;

} // namespace ddl

#endif // DDL_DDLREPRESENTATION_DDLDESCRIPTION_H
