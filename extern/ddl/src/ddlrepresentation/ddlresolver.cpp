/*
 * Builds a self-contained XML document for one named unit, data type, struct or stream, holding
 * that object and the definitions it refers to. VisitDDL sets up a fresh DOM through CreateBase,
 * looks the target up and starts the visitor on it; the Visit overloads then follow references
 * depth first. Definitions go into fixed section elements, while nested parts go under the node on
 * top of m_vecParents. Name sets keep shared definitions from being written twice. The language
 * version read from the header decides which sections and attributes appear, so the header has to
 * be handled before the rest.
 */
#include <vexo_ddl/ddlrepresentation/ddlresolver.h>

#include <vexo_ddl/ddlrepresentation/ddlalignment.h>
#include <vexo_ddl/ddlrepresentation/ddlbyteorder.h>
#include <vexo_ddl/ddlrepresentation/ddldescription.h>
#include <vexo_ddl/ddlrepresentation/ddlversion.h>

#include <vexo_util/core/string_compat.h>

#include <ctime>

namespace vexo_ddl
{

using vexo_util::cDOMElement;

namespace
{

// Bare root element that CreateBase parses for each run; the header and the section elements are
// added to it afterwards.
const tChar* const s_strTemplate =
    "<?xml version=\"1.0\" encoding=\"iso-8859-1\" standalone=\"no\"?>\n<vexo:ddl xmlns:vexo=\"vexo\"></vexo:ddl>";

// Formats the current local date as day.month.year. A four-digit year needs 11 bytes with the
// terminator, so the 32-byte buffer leaves room. localtime_r fills the caller's struct instead of
// a shared static one.
cString today()
{
    const std::time_t tmNow = std::time(nullptr);
    std::tm sLocal{};
    localtime_r(&tmNow, &sLocal);
    tChar aText[32] = {};
    std::strftime(aText, sizeof(aText), "%d.%m.%Y", &sLocal);
    return cString(aText);
}

template <typename T>
cString text_of(T oValue)
{
    return KU_UTILS_COMPAT::cString::FromType(oValue);
}

// Creates the child and sets its text in one step, so callers have a single result to check.
// poChild is used after a successful CreateChild and not before.
tResult child_with_text(cDOMElement& oParent, const tChar* strName, const cString& strText)
{
    cDOMElement* poChild = nullptr;
    const tResult oResult = oParent.CreateChild(strName, poChild);
    if (oResult.IsFailed())
    {
        return oResult;
    }
    poChild->SetData(strText);
    return ERR_NOERROR;
}

/// Pops the parent stack when the scope ends.
class cParentScope
{
public:
    cParentScope(std::vector<cDOMElement*>& vecParents, cDOMElement* poElement) : m_vecParents(vecParents)
    {
        m_vecParents.push_back(poElement);
    }
    ~cParentScope() { m_vecParents.pop_back(); }
    // A copy would pop an entry that it never pushed, so copying is ruled out.
    cParentScope(const cParentScope&) = delete;
    cParentScope& operator=(const cParentScope&) = delete;

private:
    // Held by reference, so the stack must outlive the scope object. Scopes nest like the visits
    // do, which is why a plain pop_back removes the right entry.
    std::vector<cDOMElement*>& m_vecParents;
};

} // namespace

// Leaves the target name empty; VisitDDL answers ERR_NOT_INITIALIZED until SetTargetName supplies
// one.
cDDLResolver::cDDLResolver() : cDDLResolver(cString()) {}

cDDLResolver::cDDLResolver(const cString& strTargetName)
    : m_strTargetName(strTargetName), m_fLanguageVersion(0), m_poUnits(nullptr), m_poDatatypes(nullptr),
      m_poEnums(nullptr), m_poStructs(nullptr), m_poStreams(nullptr)
{
}

// Takes effect at the next VisitDDL; a document that is already built stays as it is.
tVoid cDDLResolver::SetTargetName(const cString& strTargetName)
{
    m_strTargetName = strTargetName;
}

// Tests and records in one go: insert reports true for a new name and false for a known one.
// Asking is therefore not free of side effects, and a second call with the same name and set
// returns false.
tBool cDDLResolver::FirstTime(tNames& oNames, const cString& strName)
{
    return oNames.insert(std::string(strName.GetPtr(), strName.GetLength())).second;
}

// Common path for following a pointer to another object. A null pointer means that the name was
// never resolved to a definition and becomes ERR_NOT_FOUND with the kind and name in the message;
// otherwise Accept leads back to the Visit overload for the object's class. Callers without a
// useful name pass an empty one.
template <typename T>
tResult cDDLResolver::VisitReferenced(T* poObject, const cString& strName, const tChar* strKind)
{
    if (poObject == nullptr)
    {
        return tResult(ERR_NOT_FOUND,
                       cString::Format("The %s '%s' is referenced but not defined", strKind, strName.GetPtr()).GetPtr(),
                       __LINE__, __FILE__, "Visit");
    }
    return poObject->Accept(this);
}

// Creates a node under the element being written at the moment. With an empty stack there is no
// such element, as when a reference unit, struct element or stream struct is visited on its own,
// and the call fails with ERR_UNEXPECTED.
tResult cDDLResolver::ChildOfTop(const tChar* strName, cDOMElement*& poChild)
{
    if (m_vecParents.empty())
    {
        return tResult(ERR_UNEXPECTED, "Nothing to write into", __LINE__, __FILE__, "Visit");
    }
    return m_vecParents.back()->CreateChild(strName, poChild);
}

// Entry point for a run. It needs a target name and rebuilds the document from scratch, so one
// resolver can serve several targets in turn. A failure midway leaves the part written so far in
// the DOM, so check the result before using GetResolvedXML.
tResult cDDLResolver::VisitDDL(cDDLDescription* poDescription)
{
    if (poDescription == nullptr)
    {
        return ERR_POINTER;
    }
    if (m_strTargetName.IsEmpty())
    {
        return ERR_NOT_INITIALIZED;
    }
    const tResult oBase = CreateBase(poDescription);
    if (oBase.IsFailed())
    {
        return oBase;
    }
    // The lookup order settles name clashes: a unit wins over a data type, then a struct, then a
    // stream. Enums are not looked up as targets; they get into the document when something refers
    // to them.
    if (cDDLUnit* poUnit = poDescription->GetUnitByName(m_strTargetName))
    {
        return poUnit->Accept(this);
    }
    if (cDDLDataType* poDataType = poDescription->GetDataTypeByName(m_strTargetName))
    {
        return poDataType->Accept(this);
    }
    if (cDDLComplex* poStruct = poDescription->GetStructByName(m_strTargetName))
    {
        return poStruct->Accept(this);
    }
    if (cDDLStream* poStream = poDescription->GetStreamByName(m_strTargetName))
    {
        return poStream->Accept(this);
    }
    return ERR_NOT_FOUND;
}

// Turns the bare "<xml />" text into an empty string, so callers can test for an empty result
// instead of knowing how the DOM prints itself.
cString cDDLResolver::GetResolvedXML() const
{
    const cString strText = m_oDOM.ToString();
    return strText == "<xml />" ? cString() : strText;
}

// Resets the state of the previous run and writes the header and the empty sections. The name sets
// must be cleared along with the DOM, or definitions from the last run would be taken as already
// present in the new one.
tResult cDDLResolver::CreateBase(cDDLDescription* poDescription)
{
    if (poDescription == nullptr)
    {
        return ERR_POINTER;
    }
    m_oWrittenTypes.clear();
    m_oWrittenBaseunits.clear();
    m_oWrittenPrefixes.clear();
    m_oWrittenUnits.clear();
    m_oWrittenEnums.clear();
    m_vecParents.clear();
    // These point into the DOM that is replaced next and would dangle otherwise. Null also tells
    // the Visit methods that a section does not exist.
    m_poUnits = m_poDatatypes = m_poEnums = m_poStructs = m_poStreams = nullptr;
    m_oDOM = vexo_util::cDOM();
    m_oDOM.FromString(s_strTemplate, true);
    m_fLanguageVersion = 0;

    // Has to run before the section table is built, because it sets m_fLanguageVersion, which the
    // enums row tests.
    const tResult oHeader = Visit(poDescription->GetHeader());
    if (oHeader.IsFailed())
    {
        return oHeader;
    }
    cDOMElement& oRoot = m_oDOM.GetRoot();
    struct tSection
    {
        const tChar* strName;
        cDOMElement** ppoElement;
        tBool bWritten;
    };
    // Maps each section name to the member that receives its element. At version 1.02 the enums
    // row is skipped and m_poEnums stays null, which Visit(cDDLEnum*) later reports; at 2.0 the
    // section is created.
    const tSection aSections[] = {{"units", &m_poUnits, true},
                                  {"datatypes", &m_poDatatypes, true},
                                  {"enums", &m_poEnums, m_fLanguageVersion >= 2.0},
                                  {"structs", &m_poStructs, true},
                                  {"streams", &m_poStreams, true}};
    for (const tSection& oSection : aSections)
    {
        if (!oSection.bWritten)
        {
            continue;
        }
        const tResult oResult = oRoot.CreateChild(oSection.strName, *oSection.ppoElement);
        if (oResult.IsFailed())
        {
            return oResult;
        }
    }
    return ERR_NOERROR;
}

// Stores the language version for the whole run, then writes the header texts and the ext
// declarations. The version is taken over before anything can fail in the DOM.
tResult cDDLResolver::Visit(cDDLHeader* poHeader)
{
    if (poHeader == nullptr)
    {
        return ERR_POINTER;
    }
    m_fLanguageVersion = poHeader->GetLanguageVersion();
    cDOMElement* poElement = nullptr;
    tResult oResult = m_oDOM.GetRoot().CreateChild("header", poElement);
    if (oResult.IsFailed())
    {
        return oResult;
    }
    const cString strToday = today();
    // Both dates are the day of the run, not dates from the source header. The version text comes
    // from the version table: 1.01 is written as "1.0+", and a number missing from the table gives
    // an empty text.
    const std::pair<const tChar*, cString> aTexts[] = {
        {"language_version", cDDLVersionHelper::GetVersionFloatAsString(m_fLanguageVersion)},
        {"author", poHeader->GetAuthor()},
        {"date_creation", strToday},
        {"date_change", strToday},
        {"description", poHeader->GetDescription()}};
    for (const auto& oText : aTexts)
    {
        oResult = child_with_text(*poElement, oText.first, oText.second);
        if (oResult.IsFailed())
        {
            return oResult;
        }
    }
    for (cDDLExtDeclaration* poExtDeclaration : poHeader->GetExtDeclarations())
    {
        oResult = VisitReferenced(poExtDeclaration, cString(), "ext declaration");
        if (oResult.IsFailed())
        {
            return oResult;
        }
    }
    return ERR_NOERROR;
}

tResult cDDLResolver::Visit(cDDLExtDeclaration* poExtDeclaration)
{
    if (poExtDeclaration == nullptr)
    {
        return ERR_POINTER;
    }
    // Finds the header through the root because the parent stack is still empty while the header
    // is written. Without a header element the call ends in ERR_NOT_FOUND.
    cDOMElement* poHeader = m_oDOM.GetRoot().GetChild("header");
    if (poHeader == nullptr)
    {
        return ERR_NOT_FOUND;
    }
    cDOMElement* poElement = nullptr;
    const tResult oResult = poHeader->CreateChild("ext_declaration", poElement);
    if (oResult.IsFailed())
    {
        return oResult;
    }
    poElement->SetAttribute("key", poExtDeclaration->GetKey());
    poElement->SetAttribute("value", poExtDeclaration->GetValue());
    return ERR_NOERROR;
}

// Writes the base unit into the units section once per run; later references to the same name
// succeed without output.
tResult cDDLResolver::Visit(cDDLBaseunit* poBaseunit)
{
    if (poBaseunit == nullptr)
    {
        return ERR_POINTER;
    }
    if (m_poUnits == nullptr)
    {
        return ERR_NOT_INITIALIZED;
    }
    if (!FirstTime(m_oWrittenBaseunits, poBaseunit->GetName()))
    {
        return ERR_NOERROR;
    }
    cDOMElement* poElement = nullptr;
    const tResult oResult = m_poUnits->CreateChild("baseunit", poElement);
    if (oResult.IsFailed())
    {
        return oResult;
    }
    poElement->SetAttribute("name", poBaseunit->GetName());
    poElement->SetAttribute("symbol", poBaseunit->GetSymbol());
    poElement->SetAttribute("description", poBaseunit->GetDescription());
    return ERR_NOERROR;
}

// Prefixes share the units section with units and base units but have their own name set, so a
// prefix and a unit of the same name are both written.
tResult cDDLResolver::Visit(cDDLPrefix* poPrefix)
{
    if (poPrefix == nullptr)
    {
        return ERR_POINTER;
    }
    if (m_poUnits == nullptr)
    {
        return ERR_NOT_INITIALIZED;
    }
    if (!FirstTime(m_oWrittenPrefixes, poPrefix->GetName()))
    {
        return ERR_NOERROR;
    }
    cDOMElement* poElement = nullptr;
    const tResult oResult = m_poUnits->CreateChild("prefixes", poElement);
    if (oResult.IsFailed())
    {
        return oResult;
    }
    poElement->SetAttribute("name", poPrefix->GetName());
    poElement->SetAttribute("symbol", poPrefix->GetSymbol());
    poElement->SetAttribute("power", text_of(poPrefix->GetPower()));
    return ERR_NOERROR;
}

// Writes the unit, then its reference units as children, which in turn pull in the units and
// prefixes they name. Those definitions become siblings in the units section, not children of this
// node.
tResult cDDLResolver::Visit(cDDLUnit* poUnit)
{
    if (poUnit == nullptr)
    {
        return ERR_POINTER;
    }
    if (m_poUnits == nullptr)
    {
        return ERR_NOT_INITIALIZED;
    }
    // The name is recorded before the references are followed. If unit A refers to B and B back to
    // A, the second visit to A returns here and the recursion ends.
    if (!FirstTime(m_oWrittenUnits, poUnit->GetName()))
    {
        return ERR_NOERROR;
    }
    cDOMElement* poElement = nullptr;
    tResult oResult = m_poUnits->CreateChild("unit", poElement);
    if (oResult.IsFailed())
    {
        return oResult;
    }
    poElement->SetAttribute("name", poUnit->GetName());
    const std::pair<const tChar*, cString> aTexts[] = {{"numerator", poUnit->GetNumerator()},
                                                       {"denominator", poUnit->GetDenominator()},
                                                       {"offset", text_of(poUnit->GetOffset())}};
    for (const auto& oText : aTexts)
    {
        oResult = child_with_text(*poElement, oText.first, oText.second);
        if (oResult.IsFailed())
        {
            return oResult;
        }
    }
    // Makes this unit the parent for the reference units below. The scope object also pops on the
    // early returns, so a failing child cannot leave the stack out of step.
    const cParentScope oScope(m_vecParents, poElement);
    for (cDDLRefUnit* poRefUnit : poUnit->GetRefUnits())
    {
        oResult = VisitReferenced(poRefUnit, cString(), "reference unit");
        if (oResult.IsFailed())
        {
            return oResult;
        }
    }
    return ERR_NOERROR;
}

// Needs the owning unit on top of the parent stack. Both the unit and the prefix must resolve to
// an object; a null one fails the whole run.
tResult cDDLResolver::Visit(cDDLRefUnit* poRefUnit)
{
    if (poRefUnit == nullptr)
    {
        return ERR_POINTER;
    }
    cDOMElement* poElement = nullptr;
    tResult oResult = ChildOfTop("refUnit", poElement);
    if (oResult.IsFailed())
    {
        return oResult;
    }
    poElement->SetAttribute("name", poRefUnit->GetName());
    // May write further units and push their nodes, but each pops its own again. poElement must
    // stay valid meanwhile, as it is filled in further below.
    oResult = VisitReferenced(poRefUnit->GetUnitObject(), poRefUnit->GetName(), "unit");
    if (oResult.IsFailed())
    {
        return oResult;
    }
    poElement->SetAttribute("power", text_of(poRefUnit->GetPower()));
    poElement->SetAttribute("prefix", poRefUnit->GetPrefix());
    return VisitReferenced(poRefUnit->GetPrefixObject(), poRefUnit->GetPrefix(), "prefix");
}

// Writes a data type and the unit it uses. Optional attributes are left out when they carry
// nothing, such as an empty description.
tResult cDDLResolver::Visit(cDDLDataType* poDataType)
{
    if (poDataType == nullptr)
    {
        return ERR_POINTER;
    }
    if (m_poDatatypes == nullptr)
    {
        return ERR_NOT_INITIALIZED;
    }
    // Data types and structs share m_oWrittenTypes, so of two with the same name just the one
    // visited first is written. Enums are tracked separately.
    if (!FirstTime(m_oWrittenTypes, poDataType->GetName()))
    {
        return ERR_NOERROR;
    }
    cDOMElement* poElement = nullptr;
    const tResult oResult = m_poDatatypes->CreateChild("datatype", poElement);
    if (oResult.IsFailed())
    {
        return oResult;
    }
    // The attribute that names the type depends on the version: "type" at 1.0, "name" from 1.01
    // on.
    poElement->SetAttribute(m_fLanguageVersion < 1.01 ? "type" : "name", poDataType->GetName());
    poElement->SetAttribute("size", text_of(poDataType->GetNumBits()));
    if (poDataType->GetDescription().IsNotEmpty())
    {
        poElement->SetAttribute("description", poDataType->GetDescription());
    }
    // An array size of 0 or 1 is left out here, unlike in struct elements, where the attribute is
    // written in either case.
    if (poDataType->GetArraysize() > 1)
    {
        poElement->SetAttribute("arraysize", text_of(poDataType->GetArraysize()));
    }
    if (poDataType->GetUnit().IsNotEmpty())
    {
        poElement->SetAttribute("unit", poDataType->GetUnit());
        const tResult oUnit = VisitReferenced(poDataType->GetUnitObject(), poDataType->GetUnit(), "unit");
        if (oUnit.IsFailed())
        {
            return oUnit;
        }
    }
    if (m_fLanguageVersion >= 3.0)
    {
        if (poDataType->IsMinValid())
        {
            poElement->SetAttribute("min", poDataType->GetMinValue());
        }
        if (poDataType->IsMaxValid())
        {
            poElement->SetAttribute("max", poDataType->GetMaxValue());
        }
    }
    return ERR_NOERROR;
}

// Writes the enum with its name and value pairs, in the order in which GetValues yields them.
tResult cDDLResolver::Visit(cDDLEnum* poEnum)
{
    if (poEnum == nullptr)
    {
        return ERR_POINTER;
    }
    // After CreateBase has succeeded, a null section means a version below 2.0, so a struct that
    // uses an enum cannot be resolved there. Failing is preferred over writing an element whose
    // type is undefined.
    if (m_poEnums == nullptr)
    {
        return tResult(ERR_NOT_SUPPORTED,
                       cString::Format("The enum '%s' cannot be written below language version 2.0",
                                       poEnum->GetName().GetPtr())
                           .GetPtr(),
                       __LINE__, __FILE__, "Visit");
    }
    if (!FirstTime(m_oWrittenEnums, poEnum->GetName()))
    {
        return ERR_NOERROR;
    }
    cDOMElement* poElement = nullptr;
    tResult oResult = m_poEnums->CreateChild("enum", poElement);
    if (oResult.IsFailed())
    {
        return oResult;
    }
    poElement->SetAttribute("name", poEnum->GetName());
    poElement->SetAttribute("type", poEnum->GetType());
    for (const tEnumNameValue& oValue : poEnum->GetValues())
    {
        cDOMElement* poValue = nullptr;
        oResult = poElement->CreateChild("element", poValue);
        if (oResult.IsFailed())
        {
            return oResult;
        }
        poValue->SetAttribute("name", oValue.first);
        poValue->SetAttribute("value", oValue.second);
    }
    return ERR_NOERROR;
}

// Writes the struct and its elements. Types used by the elements are written as separate entries
// in their sections, so structs are never nested in the output, however deep the references go.
tResult cDDLResolver::Visit(cDDLComplex* poStruct)
{
    if (poStruct == nullptr)
    {
        return ERR_POINTER;
    }
    if (m_poStructs == nullptr)
    {
        return ERR_NOT_INITIALIZED;
    }
    // Recorded before the elements are visited, so a struct that reaches itself through its
    // elements does not recurse without end.
    if (!FirstTime(m_oWrittenTypes, poStruct->GetName()))
    {
        return ERR_NOERROR;
    }
    cDOMElement* poElement = nullptr;
    tResult oResult = m_poStructs->CreateChild("struct", poElement);
    if (oResult.IsFailed())
    {
        return oResult;
    }
    poElement->SetAttribute("name", poStruct->GetName());
    poElement->SetAttribute("version", text_of(poStruct->GetVersion()));
    if (poStruct->GetComment().IsNotEmpty())
    {
        poElement->SetAttribute("comment", poStruct->GetComment());
    }
    if (m_fLanguageVersion >= 1.01)
    {
        poElement->SetAttribute("alignment", cDDLAlignment::ToString(poStruct->GetAlignment()));
    }
    // With S1 holding an element of type S2, the stack goes from S1 to S1, S2 while S2 is written
    // and back to S1, so the remaining elements of S1 land in the right struct.
    const cParentScope oScope(m_vecParents, poElement);
    for (cDDLElement* poChild : poStruct->GetElements())
    {
        // Calls the overload directly rather than through Accept; a null entry comes back as
        // ERR_POINTER.
        oResult = Visit(poChild);
        if (oResult.IsFailed())
        {
            return oResult;
        }
    }
    return ERR_NOERROR;
}

// Writes one struct element under the struct on top of the stack and makes sure that its type and
// unit are defined in the document. The checks on bit counts run after the type was visited, so a
// failing element leaves a partly filled node behind.
tResult cDDLResolver::Visit(cDDLElement* poElement)
{
    if (poElement == nullptr)
    {
        return ERR_POINTER;
    }
    cDOMElement* poNode = nullptr;
    tResult oResult = ChildOfTop("element", poNode);
    if (oResult.IsFailed())
    {
        return oResult;
    }
    poNode->SetAttribute("type", poElement->GetType());
    IDDLDataType* poType = poElement->GetTypeObject();
    oResult = VisitReferenced(poType, poElement->GetType(), "type");
    if (oResult.IsFailed())
    {
        return oResult;
    }
    poNode->SetAttribute("name", poElement->GetName());
    poNode->SetAttribute("bytepos", text_of(poElement->GetBytepos()));
    const tUInt32 ui32Bitpos = poElement->GetBitpos();
    // Leaves out the version's default bit position, which is 1 below version 1.01 and 0 from
    // there on. At 1.0 a position of 1 is omitted and 0 is written; at 1.02 it is the other way
    // round.
    if ((m_fLanguageVersion < 1.01 && ui32Bitpos != 1) || (m_fLanguageVersion >= 1.01 && ui32Bitpos != 0))
    {
        poNode->SetAttribute("bitpos", text_of(ui32Bitpos));
    }
    // A bit count of 0 means that none was given. Any other count requires an array size of
    // exactly 1.
    if (poElement->GetNumBits() != 0)
    {
        if (poElement->GetArraysize() != 1)
        {
            return tResult(ERR_INVALID_ARG,
                           cString::Format("The element '%s' has a bit count and an array size other than 1",
                                           poElement->GetName().GetPtr())
                               .GetPtr(),
                           __LINE__, __FILE__, "Visit");
        }
        // The cast yields null for a type that is no cDDLDataType, such as a struct; then the
        // count is neither compared nor written. For a data type of 8 bits, a count of 8 is
        // written and a count of 4 is rejected.
        if (const auto* poDataType = dynamic_cast<const cDDLDataType*>(poType))
        {
            if (poDataType->GetNumBits() != poElement->GetNumBits())
            {
                return tResult(ERR_INVALID_ARG,
                               cString::Format("The bit count of the element '%s' differs from its data type's",
                                               poElement->GetName().GetPtr())
                                   .GetPtr(),
                               __LINE__, __FILE__, "Visit");
            }
            poNode->SetAttribute("numbits", text_of(poElement->GetNumBits()));
        }
    }
    if (poElement->GetDescription().IsNotEmpty())
    {
        poNode->SetAttribute("description", poElement->GetDescription());
    }
    // A size source takes precedence over a number: with a size of 5 and a source "count", "count"
    // is written. A fixed size goes out as a number, including 1.
    if (poElement->GetArraysize() == 0 || poElement->GetArraySizeSource().IsNotEmpty())
    {
        poNode->SetAttribute("arraysize", poElement->GetArraySizeSource());
    }
    else
    {
        poNode->SetAttribute("arraysize", text_of(poElement->GetArraysize()));
    }
    if (poElement->GetUnit().IsNotEmpty())
    {
        poNode->SetAttribute("unit", poElement->GetUnit());
        oResult = VisitReferenced(poElement->GetUnitObject(), poElement->GetUnit(), "unit");
        if (oResult.IsFailed())
        {
            return oResult;
        }
    }
    poNode->SetAttribute("byteorder", cDDLByteorder::ToString(poElement->GetByteorder()));
    poNode->SetAttribute("alignment", cDDLAlignment::ToString(poElement->GetAlignment()));
    if (poElement->GetComment().IsNotEmpty())
    {
        poNode->SetAttribute("comment", poElement->GetComment());
    }
    if (poElement->GetConstantValue().IsNotEmpty())
    {
        poNode->SetAttribute("value", poElement->GetConstantValue());
    }
    // Limits and scaling exist in the output from version 3.0 on. The flag in each row, not the
    // text, decides whether the attribute is written, so a valid but empty value still appears.
    if (m_fLanguageVersion >= 3.0)
    {
        const std::pair<tBool, std::pair<const tChar*, cString>> aLimits[] = {
            {poElement->IsMinValid(), {"min", poElement->GetMinValue()}},
            {poElement->IsMaxValid(), {"max", poElement->GetMaxValue()}},
            {poElement->IsDefaultValid(), {"default", poElement->GetDefaultValue()}},
            {poElement->IsScaleValid(), {"scale", poElement->GetScaleValue()}},
            {poElement->IsOffsetValid(), {"offset", poElement->GetOffsetValue()}}};
        for (const auto& oLimit : aLimits)
        {
            if (oLimit.first)
            {
                poNode->SetAttribute(oLimit.second.first, oLimit.second.second);
            }
        }
    }
    return ERR_NOERROR;
}

// Writes the stream, its struct type and its stream structs. There is no name set for streams, so
// a second visit within a run would add a second entry.
tResult cDDLResolver::Visit(cDDLStream* poStream)
{
    if (poStream == nullptr)
    {
        return ERR_POINTER;
    }
    if (m_poStreams == nullptr)
    {
        return ERR_NOT_INITIALIZED;
    }
    cDOMElement* poElement = nullptr;
    tResult oResult = m_poStreams->CreateChild("stream", poElement);
    if (oResult.IsFailed())
    {
        return oResult;
    }
    if (poStream->GetName().IsNotEmpty())
    {
        poElement->SetAttribute("name", poStream->GetName());
    }
    poElement->SetAttribute("type", poStream->GetType());
    // The type's definition goes into the structs section; the stream itself refers to it by name.
    oResult = VisitReferenced(poStream->GetTypeObject(), poStream->GetType(), "struct");
    if (oResult.IsFailed())
    {
        return oResult;
    }
    if (poStream->GetDescription().IsNotEmpty())
    {
        poElement->SetAttribute("description", poStream->GetDescription());
    }
    const cParentScope oScope(m_vecParents, poElement);
    for (cDDLStreamStruct* poStreamStruct : poStream->GetStructs())
    {
        oResult = VisitReferenced(poStreamStruct, cString(), "stream struct");
        if (oResult.IsFailed())
        {
            return oResult;
        }
    }
    return ERR_NOERROR;
}

// Needs the stream's node on top of the parent stack. The struct it refers to is written to the
// structs section on first use, and the node here keeps just the reference and the position.
tResult cDDLResolver::Visit(cDDLStreamStruct* poStreamStruct)
{
    if (poStreamStruct == nullptr)
    {
        return ERR_POINTER;
    }
    cDOMElement* poElement = nullptr;
    tResult oResult = ChildOfTop("struct", poElement);
    if (oResult.IsFailed())
    {
        return oResult;
    }
    poElement->SetAttribute("type", poStreamStruct->GetType());
    oResult = VisitReferenced(poStreamStruct->GetTypeObject(), poStreamStruct->GetType(), "struct");
    if (oResult.IsFailed())
    {
        return oResult;
    }
    // Asks for the own name because GetName falls back to the type's name, which would put a name
    // into the document that was never set.
    if (poStreamStruct->GetOwnName().IsNotEmpty())
    {
        poElement->SetAttribute("name", poStreamStruct->GetOwnName());
    }
    poElement->SetAttribute("bytepos", text_of(poStreamStruct->GetBytepos()));
    return ERR_NOERROR;
}

// Meta types and properties have no form in this document, so visiting one reports ERR_NOT_IMPL.
tResult cDDLResolver::Visit(cDDLStreamMetaType*)
{
    return ERR_NOT_IMPL;
}

tResult cDDLResolver::Visit(cDDLProperty*)
{
    return ERR_NOT_IMPL;
}

} // namespace vexo_ddl
