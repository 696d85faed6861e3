// The consistency check of a whole description: duplicate names, references
// to base units, units, prefixes and types that do not exist, enum values
// outside their type, language-version limits on dynamic arrays and stream
// structs, recursive or too deeply nested structs and the byte layout of
// every struct. Every finding is a suggestion with a severity; the check as
// a whole answers the last failure met.
//
//     DDLInspector inspector(false);
//     if (ku_util::result::isFailed(inspector.visitDDL(description)))
//     {
//         report(inspector.getLastErrorDesc());
//     }
//
// The layout model packs the elements of a struct one after the other from
// byte 0 without padding. With automatic correction the inspector moves
// element byte positions onto that model and rewrites minimum and maximum
// texts that are no numbers; every check stamps the header's change date.
//
// Within one check (a visitDDL, or a struct visit made outside one) each
// struct is examined once: a struct used by many elements records its
// suggestions once and its result is reused. Used by one thread at a time.
#ifndef DDL_DDLREPRESENTATION_DDLINSPECTOR_H
#define DDL_DDLREPRESENTATION_DDLINSPECTOR_H

#include <ddl/ddlrepresentation/ddlimporter.h>
#include <ddl/ddlrepresentation/ddlversion.h>
#include <ddl/ddlrepresentation/ddlvisitor_intf.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>

namespace ddl
{

class DDLDataType;

enum WarningLevel : int32_t
{
    /// Every suggestion, and the hint on the order of element sizes.
    verbose = 0,
    /// Every suggestion (any value other than 0 and 2 acts so).
    normal = 1,
    /// No suggestion is recorded; the results stay the same.
    silent = 2
};

/// "true", "on", "1", "tTrue" give 1, "false", "off", "0", "tFalse" 0; any
/// other text 1 when its unsigned value is not 0.
int boolToInt(const std::string& text);

class DDLInspector : public IDDLChangeVisitor
{
public:
    /// The layout of one struct as its last check left it.
    struct StructInfo
    {
        /// Packed size in bytes.
        uint32_t size = 0;
        /// Byte position of the last element handled, plus its size.
        uint32_t lastBytePosReal = 0;
        /// The end of the packed layout (size once a check completed).
        uint32_t lastBytePosCorrected = 0;
        /// The last check went through all elements.
        bool valid = false;
    };

    explicit DDLInspector(bool auto_correct = false);
    ~DDLInspector() override = default;

    void setAutoCorrect(bool auto_correct) { _auto_correct = auto_correct; }
    void setWarningLevel(WarningLevel level) { _warning_level = level; }
    WarningLevel getWarningLevel() const { return _warning_level; }

    /// Forgets the suggestions, the version and the names of the last check
    /// but the unit names; the struct infos stay.
    void InitNewCheck();

    /// The whole check; every object is visited and the last failure wins.
    /// ERR_POINTER, nothing else changed, for null. Dynamic arrays anywhere
    /// make it ERR_INVALID_ARG.
    Result visitDDL(DDLDescription* description) override;
    /// ERR_POINTER with an error for a missing header.
    Result visit(DDLHeader* header) override;
    Result visit(DDLDataType* data_type) override;
    /// The struct check; its layout goes to the struct's StructInfo.
    Result visit(DDLComplex* ddl_struct) override;
    Result visit(DDLStream* stream) override;
    Result visit(DDLUnit* unit) override;
    Result visit(DDLBaseunit* baseunit) override;
    /// ERR_NOT_IMPL.
    Result visit(DDLExtDeclaration* ext_declaration) override;
    /// ERR_NOT_IMPL.
    Result visit(DDLElement* element) override;
    Result visit(DDLPrefix* prefix) override;
    Result visit(DDLRefUnit* ref_unit) override;
    /// ERR_NOT_IMPL.
    Result visit(DDLStreamStruct* stream_struct) override;
    Result visit(DDLEnum* ddl_enum) override;
    /// ERR_NOT_IMPL.
    Result visit(DDLStreamMetaType* stream_meta_type) override;
    /// ERR_NOT_IMPL.
    Result visit(DDLProperty* property) override;

    /// At a multiple of 4; else not across a 4-byte boundary and at a
    /// multiple of size.
    virtual bool isAlignable(uint64_t position, uint64_t size);

    /// ERR_EMPTY for an empty text, ERR_INVALID_ARG for another severity;
    /// success, nothing recorded, under the silent level.
    Result addSuggestion(const std::string& text, ImporterMsgSeverity severity);
    ImporterMsgList getSuggestions() const { return _suggestions; }
    /// The newest error's text; empty when there is none.
    std::string getLastErrorDesc() const;
    bool foundDynamicArrays() const { return _dynamic_arrays_found; }

    /// Checks the named struct of the last inspected description and gives
    /// its corrected or its real end; 0 for an unknown name or before any
    /// check.
    uint32_t getLastBytePosOfAStructCorrected(const std::string& name);
    uint32_t getLastBytePosOfAStructReal(const std::string& name);

    /// Whether a is less than b as values of a predefined data type; false
    /// for any other type.
    static bool lessDDL(const std::string& a, const std::string& b, const DDLDataType* type);
    /// The nesting test of struct_name below root_name: false when a struct
    /// holds itself (path then ends with the repeated name, "A,B,A") or the
    /// nesting is deeper than 100 (path then holds that text). path starts
    /// as the root's name.
    static bool checkValidyOfNestedStructs(const DDLDescription* description,
                                           const std::string& root_name,
                                           const std::string& struct_name, std::string& path,
                                           int depth);
    /// One error message per struct that fails the nesting test.
    static ImporterMsgList checkValidyOfNestedStructs(const DDLDescription* description);

private:
    /// What the nesting test knows of a struct: the levels of structs it
    /// spans, or that it reaches a cycle.
    struct Nesting
    {
        bool cyclic = false;
        uint64_t height = 0;
    };
    typedef std::map<std::string, Nesting> NestingMap;

    /// The first form of the nesting test with what is known of the structs
    /// met so far; each struct is classified once.
    static bool nestedStructsValid(const DDLDescription* description, const std::string& root_name,
                                   const std::string& struct_name, std::string& path, int depth,
                                   NestingMap& nesting);
    static const Nesting& classify(const DDLDescription& description, const std::string& name,
                                   NestingMap& nesting);

    Result fail(const std::string& text, const Result& code);
    void warn(const std::string& text);
    void inform(const std::string& text);
    Result checkStruct(DDLComplex* ddl_struct, StructInfo& info, bool& dynamic);
    Result typeSize(const DDLComplex& ddl_struct, const DDLElement& element, uint32_t& size,
                    bool& dynamic);

    /// The outcome of a struct examined in the current check.
    struct Checked
    {
        Result result;
        /// A dynamic element in it or below it.
        bool dynamic = false;
    };

    DDLDescription* _description = nullptr;
    bool _auto_correct;
    ImporterMsgList _suggestions;
    std::set<std::string> _struct_names;
    std::set<std::string> _data_type_names;
    std::set<std::string> _enum_names;
    std::set<std::string> _baseunit_names;
    std::set<std::string> _stream_names;
    std::set<std::string> _prefix_names;
    std::set<std::string> _unit_names;
    DDLVersion _version = DDLVersion::ddl_version_invalid;
    WarningLevel _warning_level = normal;
    bool _dynamic_arrays_found = false;
    bool _struct_has_dynamic_array = false;
    std::map<const DDLComplex*, StructInfo> _struct_infos;

    // The current check: whether a walk runs, the struct visits under way,
    // the structs examined and the nesting of the structs met.
    bool _in_walk = false;
    int _struct_depth = 0;
    std::map<const DDLComplex*, Checked> _checked;
    NestingMap _nesting;
};

} // namespace ddl

#endif // DDL_DDLREPRESENTATION_DDLINSPECTOR_H
