/*
 * Turns model trees into JSON text and merges JSON text into existing documents. Models hand each
 * other text: a child's Serialize returns a string, whose single member's value is then attached
 * to the parent's body under the child's name. To spare parsing each such string again, a thread
 * keeps the last document printed through PrintAndKeep, and BodyOf takes it back when the text
 * matches. That store, like the cache of interface offsets, lives only while a
 * cPrintedDocumentScope is open, so the entry points and attach steps open one before they
 * serialize. Failures travel as thrown tResult values, and the public operations turn other
 * exceptions into one.
 */
#include <vexomodel/model_essentials/model_to_json.h>

#include <vexomodel/model_essentials/modelpath.h>
#include <vexomodel/model_templates/model_event_object_list_intf.h>
#include <vexomodel/model_templates/ref_model_property_intf.h>

#include "model_log.h"
#include "printed_documents.h"

#include <algorithm>
#include <cstddef>
#include <exception>
#include <limits>
#include <typeinfo>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace vexo
{
namespace model
{
namespace iron
{

namespace
{

/// Deeper documents are refused: printing them recurses per level.
constexpr int s_nMaxJsonDepth = 256;

// Being noreturn, it lets a function with a return value end in this call, as
// ModelSerializationTryCatchReturn does.
[[noreturn]] tVoid ThrowResult(const tResult& oResult)
{
    throw oResult;
}

nlohmann::json ToJson(const vexo_util::cVariant& oValue)
{
    switch (oValue.GetType())
    {
    case vexo_util::VT_Bool:
        return oValue.GetBool();
    case vexo_util::VT_Int32:
        return oValue.GetInt32();
    case vexo_util::VT_UInt32:
        return oValue.GetUInt32();
    case vexo_util::VT_Float64:
        return oValue.GetFloat64();
    // A type without a case of its own goes out as a JSON string, even when it holds a number.
    default:
        return std::string(oValue.GetStringPtr());
    }
}

/// A member that a child may fill: absent, null, {} or [].
tBool IsFree(const nlohmann::json& oBody, const std::string& strName)
{
    // A member holding 0, false or an empty string counts as taken.
    const auto it = oBody.find(strName);
    return it == oBody.end() || it->is_null() || (it->is_object() && it->empty()) ||
           (it->is_array() && it->empty());
}

/**
 * The value of the single member of a document text: the document that
 * printed the text when it is still kept, else the parsed text. The texts
 * come from the models' own Serialize, as deep as their tree: no depth
 * bound. @p fnName names the element in error messages.
 */
template <typename TName>
nlohmann::json BodyOf(const std::string& strText, const tChar* strWhat, const TName& fnName)
{
    nlohmann::json oDocument;
    // Succeeds only when the kept text equals strText in full; otherwise the text is parsed, with
    // the same outcome but more work.
    if (!detail::TakePrinted(strText, oDocument))
    {
        try
        {
            oDocument = nlohmann::json::parse(strText);
        }
        catch (const nlohmann::json::exception& oError)
        {
            const std::string strMessage = std::string("Can not parse the JSON text of ") + strWhat + " '" +
                                           fnName() + "': " + oError.what();
            ThrowResult(VEXOMODEL_ERROR(ERR_FAILED, strMessage.c_str()));
        }
    }
    // begin().value() below needs an object with at least one member.
    if (!oDocument.is_object() || oDocument.empty())
    {
        const std::string strMessage =
            std::string("The JSON text of ") + strWhat + " '" + fnName() + "' is no object with a member";
        ThrowResult(VEXOMODEL_ERROR(ERR_FAILED, strMessage.c_str()));
    }
    // Only the value is handed on and the member's name is dropped: {"A": {"x": 1}} gives {"x":
    // 1}.
    return std::move(oDocument.begin().value());
}

/// Where the interfaces that the export asks a child for lie in an object
/// of one dynamic type, from the start of the complete object.
struct tInterfaceOffsets
{
    // Zero can't stand for absence, as an interface may lie at the very start of the object.
    static constexpr std::ptrdiff_t s_nAbsent = std::numeric_limits<std::ptrdiff_t>::min();
    std::ptrdiff_t nSerializable = s_nAbsent;
    std::ptrdiff_t nReference = s_nAbsent;
    std::ptrdiff_t nList = s_nAbsent;
};

/// What a thread keeps of the last document printed (see PrintAndKeep), and
/// the interface offsets of the types met, while a scope lives: a
/// dynamic_cast through the models' virtual bases walks their whole class
/// tree. The offsets are fixed per complete type, and no library of a type
/// met can be unloaded while the export runs.
struct tPrinted
{
    // Open scopes of this thread, nested ones included; at zero nothing is kept.
    std::size_t nScopes = 0;
    // True only while strText and oDocument belong together, that is, while oDocument is what
    // printed strText.
    tBool bHeld = false;
    std::string strText;
    nlohmann::json oDocument;
    std::unordered_map<const std::type_info*, tInterfaceOffsets> mapOffsets;
};

tPrinted& Printed()
{
    // One store per thread, so exports on several threads need no lock and can't take each other's
    // documents.
    thread_local tPrinted s_oPrinted;
    return s_oPrinted;
}

/// The offsets of @p oModel's dynamic type; inside a cPrintedDocumentScope.
const tInterfaceOffsets& OffsetsOf(IModel& oModel)
{
    auto& mapOffsets = Printed().mapOffsets;
    const std::type_info* pType = &typeid(oModel);
    auto itFound = mapOffsets.find(pType);
    if (itFound == mapOffsets.end())
    {
        // A dynamic_cast to void gives the start of the complete object, whichever base oModel
        // refers to. With that start at 1000 and an interface at 1040 the offset is 40, and for
        // another object of the same type at 5000 the interface is at 5040.
        const char* pComplete = static_cast<const char*>(dynamic_cast<const void*>(&oModel));
        const auto fnOffset = [pComplete](const void* pInterface)
        { return pInterface != nullptr ? static_cast<const char*>(pInterface) - pComplete : tInterfaceOffsets::s_nAbsent; };
        tInterfaceOffsets sOffsets;
        sOffsets.nSerializable = fnOffset(dynamic_cast<ISerializableModel*>(&oModel));
        sOffsets.nReference = fnOffset(dynamic_cast<ant::IRefModelProperty*>(&oModel));
        sOffsets.nList = fnOffset(dynamic_cast<ant::IModelEventObjectList*>(&oModel));
        itFound = mapOffsets.emplace(pType, sOffsets).first;
    }
    return itFound->second;
}

/// @p oModel as T, at the offset found for its type; null for none.
template <typename T>
T* InterfaceAt(IModel& oModel, std::ptrdiff_t nOffset)
{
    if (nOffset == tInterfaceOffsets::s_nAbsent)
    {
        return nullptr;
    }
    // Nothing checks the cast: nOffset must come from OffsetsOf for this same object and belong to
    // the interface T.
    return reinterpret_cast<T*>(static_cast<char*>(dynamic_cast<void*>(&oModel)) + nOffset);
}

/**
 * Walks @p oModel's children; the callback's exceptions leave ForEachChild
 * only as results, so the first one is kept and thrown again unchanged.
 */
template <typename VISIT>
tVoid WalkChildren(IModel& oModel, tBool bWithReferences, const VISIT& fnVisit)
{
    std::exception_ptr pError;
    const tResult oResult = oModel.ForEachChild(
        [&](std::shared_ptr<IModel>& pChild) -> tResult
        {
            try
            {
                fnVisit(pChild);
                return ERR_NOERROR;
            }
            catch (...)
            {
                pError = std::current_exception();
                return ERR_FAILED;
            }
        },
        bWithReferences);
    // Looked at before oResult, which in this case carries just the plain ERR_FAILED from the
    // callback and not the real cause.
    if (pError)
    {
        std::rethrow_exception(pError);
    }
    // The walk itself failed, without an exception from fnVisit.
    if (oResult.IsFailed())
    {
        throw oResult;
    }
}

} // namespace

// Meant to be passed as a white list: IsWhiteListed compares whole names, case included, and a
// child whose name is missing is left out with everything below it.
const std::vector<std::string> cModelSerializationUtils::WHITE_LIST_COPY_PASTE = {
    "input_pins", "output_pins", "runners", "binding_servers", "binding_clients", "base_properties",
    "properties", "layout_properties", "boundary", "connections", "source_connector_path",
    "destination_connector_path"};

// The same vecVisited is handed down the whole recursion by reference, so what a Serialize adds to
// it is seen by the calls that follow.
cSerializationHelpers::tSerializationResult
cSerializationHelpers::CreateResult(ISerializableModel& oModel, const std::vector<std::string>& vecWhiteList,
                                    std::vector<IModel*>& vecVisited)
{
    tSerializationResult sResult;
    sResult.strMetaType = oModel.GetMetaType();
    sResult.strJson = oModel.Serialize(vecWhiteList, vecVisited);
    return sResult;
}

// An empty list lets everything pass, not nothing.
tBool cSerializationHelpers::IsWhiteListed(IModel& oModel, const std::vector<std::string>& vecWhiteList)
{
    return vecWhiteList.empty() ||
           std::find(vecWhiteList.begin(), vecWhiteList.end(), oModel.GetObjectName()) != vecWhiteList.end();
}

// Looks for pModel itself, by address; its parent plays no part.
tBool cSerializationHelpers::ParentVisited(IModel* pModel, const std::vector<IModel*>& vecVisited)
{
    return std::find(vecVisited.begin(), vecVisited.end(), pModel) != vecVisited.end();
}

// Works in two passes: the first collects names with sample values, the second overwrites the
// samples with current values by index. This relies on GetPropertiesMeta describing the properties
// in the order that GetProperty counts them.
tVoid cSerializationHelpers::AttachElementaryProperties(IModel& oModel, nlohmann::json& oBody)
{
    std::vector<std::pair<std::string, vexo_util::cVariant>> vecProperties;
    oModel.GetPropertiesMeta([&](const std::string& strName, const vexo_util::cVariant& oSample)
                             { vecProperties.emplace_back(strName, oSample); });
    const tUInt32 ui32Count = oModel.CountProperties();
    // Bounded by both counts: with 3 counted but 2 described only 0 and 1 are read, and with 2
    // counted but 3 described the third keeps its sample.
    for (tUInt32 ui32Index = 0; ui32Index < ui32Count && ui32Index < vecProperties.size(); ++ui32Index)
    {
        // A failing read keeps the described value.
        oModel.GetProperty(ui32Index, vecProperties[ui32Index].second);
    }
    for (const auto& oProperty : vecProperties)
    {
        oBody[oProperty.first] = ToJson(oProperty.second);
    }
}

// Writes the elements as one array under the list's name. The white list is not applied to the
// elements themselves, only passed on to their Serialize.
tVoid cSerializationHelpers::AttachListElements(ant::IModelEventObjectList& oList, nlohmann::json& oBody,
                                                const std::vector<std::string>& vecWhiteList,
                                                std::vector<IModel*>& vecVisited)
{
    const detail::cPrintedDocumentScope oScope;
    // Starts as an array so that a list without elements prints as [] and not as null.
    nlohmann::json oArray = nlohmann::json::array();
    WalkChildren(oList, false,
                 [&](std::shared_ptr<IModel>& pElement)
                 {
                     if (!pElement)
                     {
                         return;
                     }
                     ISerializableModel* pSerializable =
                         InterfaceAt<ISerializableModel>(*pElement, OffsetsOf(*pElement).nSerializable);
                     if (pSerializable == nullptr)
                     {
                         return;
                     }
                     const tSerializationResult sResult = CreateResult(*pSerializable, vecWhiteList, vecVisited);
                     // An element without text leaves no gap in the array, whereas AttachChildren
                     // writes null for such a child.
                     if (!sResult.strJson.empty())
                     {
                         oArray.push_back(
                             BodyOf(sResult.strJson, "element", [&] { return pElement->GetObjectName(); }));
                     }
                 });
    // Replaces a member of that name if there is one.
    oBody[oList.GetObjectName()] = std::move(oArray);
}

tVoid cSerializationHelpers::AttachChildren(IModel& oModel, nlohmann::json& oBody,
                                            const std::vector<std::string>& vecWhiteList,
                                            std::vector<IModel*>& vecVisited)
{
    const detail::cPrintedDocumentScope oScope;
    WalkChildren(oModel, true,
                 [&](std::shared_ptr<IModel>& pChild)
                 {
                     if (!pChild || !IsWhiteListed(*pChild, vecWhiteList))
                     {
                         return;
                     }
                     // The reference outlives the recursion in CreateResult: an unordered_map
                     // keeps its elements in place when nested calls add types, and the scope
                     // opened above keeps the map from being cleared.
                     const tInterfaceOffsets& sOffsets = OffsetsOf(*pChild);
                     ISerializableModel* pSerializable = InterfaceAt<ISerializableModel>(*pChild, sOffsets.nSerializable);
                     if (pSerializable != nullptr)
                     {
                         ant::IRefModelProperty* pReference =
                             InterfaceAt<ant::IRefModelProperty>(*pChild, sOffsets.nReference);
                         if (pReference != nullptr)
                         {
                             const std::shared_ptr<IModel> pTarget = pReference->GetReferencedObject();
                             // A reference to a model already in vecVisited is left out entirely,
                             // without even a null member, so that a cycle of references is not
                             // followed round again.
                             if (pTarget && ParentVisited(pTarget.get(), vecVisited))
                             {
                                 return;
                             }
                         }
                         const tSerializationResult sResult = CreateResult(*pSerializable, vecWhiteList, vecVisited);
                         // Without a meta type the child gets no member here, but the list step
                         // below still runs.
                         if (!sResult.strMetaType.empty())
                         {
                             const std::string strName = pChild->GetObjectName();
                             // Guards against overwriting: if one child "a" has stored {"x": 1}, a
                             // second child "a" ends the export, while a null left by the first
                             // may be filled.
                             if (!IsFree(oBody, strName))
                             {
                                 ThrowResult(VEXOMODEL_ERROR(ERR_UNEXPECTED, "Found empty object name"));
                             }
                             if (sResult.strJson.empty())
                             {
                                 oBody[strName] = nullptr;
                             }
                             else
                             {
                                 oBody[strName] = BodyOf(sResult.strJson, "child", [&] { return strName; });
                             }
                         }
                     }
                     // Comes second on purpose of order: for a child that is both serializable and
                     // a list, the array written here replaces the body stored above under the
                     // same name.
                     ant::IModelEventObjectList* pList =
                         InterfaceAt<ant::IModelEventObjectList>(*pChild, sOffsets.nList);
                     if (pList != nullptr)
                     {
                         AttachListElements(*pList, oBody, vecWhiteList, vecVisited);
                     }
                 });
}

// Gives callers a single exception type: a tResult passes unchanged with its own code and text,
// and anything else, such as a JSON error, becomes ERR_UNEXPECTED.
std::string cSerializationHelpers::ModelSerializationTryCatchReturn(const std::function<std::string()>& fnCallback)
{
    try
    {
        return fnCallback();
    }
    catch (const tResult&)
    {
        throw;
    }
    catch (...)
    {
        ThrowResult(VEXOMODEL_ERROR(ERR_UNEXPECTED, "Something terrible happened!"));
    }
}

std::string cSerializationHelpers::Print(const nlohmann::json& oDocument)
{
    // Indents by four spaces and leaves non-ASCII characters as UTF-8 instead of escaping them;
    // strict makes invalid UTF-8 throw rather than be replaced.
    return oDocument.dump(4, ' ', false, nlohmann::json::error_handler_t::strict);
}

// For texts handed in from outside the models. The depth is checked during parsing, so a text
// nested too deeply is refused before its whole tree is built.
nlohmann::json cSerializationHelpers::Parse(const std::string& strText)
{
    return nlohmann::json::parse(strText,
                                 [](int nDepth, nlohmann::json::parse_event_t, nlohmann::json&)
                                 {
                                     if (nDepth > s_nMaxJsonDepth)
                                     {
                                         throw nlohmann::json::out_of_range::create(
                                             406, "JSON text nested too deeply", nullptr);
                                     }
                                     // True keeps the value; false would drop it from the result.
                                     return true;
                                 });
}

namespace
{

const nlohmann::json& MetaTypeOf(const nlohmann::json& oBody)
{
    // On a const document at() throws for a missing member, where operator[] would have undefined
    // behavior.
    return oBody.at("MetaType");
}

/**
 * The steps both insert operations share; @p fnNewValue gives what is stored
 * under a new or replaced member, @p fnAppend appends to an existing array.
 */
std::string InsertOrCreate(const std::string& strKey, const std::string& strTarget,
                           const std::string& strDefaultKey, const nlohmann::json& oNewValue,
                           const std::function<tVoid(nlohmann::json&)>& fnAppend)
{
    // With no target a new document is made: key "k" and new value [1] give {"k": [1]}, and an
    // empty key falls back to strDefaultKey.
    if (strTarget.empty())
    {
        nlohmann::json oDocument = nlohmann::json::object();
        oDocument[strKey.empty() ? strDefaultKey : strKey] = oNewValue;
        return cSerializationHelpers::Print(oDocument);
    }
    nlohmann::json oDocument = cSerializationHelpers::Parse(strTarget);
    if (!oDocument.is_object())
    {
        // Only an object has members to append to.
        ThrowResult(VEXOMODEL_ERROR(ERR_FAILED, "Element to append to not found"));
    }
    // Without a key the default member is set outright, so an existing array there is replaced and
    // not extended.
    if (strKey.empty())
    {
        oDocument[strDefaultKey] = oNewValue;
        return cSerializationHelpers::Print(oDocument);
    }
    const auto it = oDocument.find(strKey);
    if (it == oDocument.end())
    {
        ThrowResult(VEXOMODEL_ERROR(ERR_FAILED, "Element to append to not found"));
    }
    // A single object becomes the first element of a new array: adding y to {"k": {"x": 1}} gives
    // {"k": [{"x": 1}, y]}. The old value has to be moved into the array before the member is
    // assigned, or it would be lost.
    if (it->is_object())
    {
        nlohmann::json oArray = nlohmann::json::array();
        oArray.push_back(std::move(*it));
        *it = std::move(oArray);
    }
    else if (!it->is_array())
    {
        ThrowResult(VEXOMODEL_ERROR(ERR_FAILED, "Can not be used with primitive types"));
    }
    fnAppend(*it);
    return cSerializationHelpers::Print(oDocument);
}

} // namespace

std::string cModelSerializationUtils::ModelToJsonHelper(ISerializableModel& oModel,
                                                        const std::vector<std::string>& vecWhiteList)
{
    return cSerializationHelpers::ModelSerializationTryCatchReturn(
        [&]() -> std::string
        {
            // Has to be open before Serialize runs, since PrintAndKeep keeps nothing outside a
            // scope and the text would then be parsed again.
            const detail::cPrintedDocumentScope oScope;
            const std::string strText = oModel.Serialize(vecWhiteList);
            // Prints just the body, without the member that wraps it. An empty text from Serialize
            // is an error here, as it can't be parsed.
            return cSerializationHelpers::Print(
                BodyOf(strText, "element", [&] { return oModel.GetObjectName(); }));
        });
}

std::string cModelSerializationUtils::ListToJson(ant::IModelEventObjectList& oList,
                                                 const std::vector<std::string>& vecWhiteList)
{
    return cSerializationHelpers::ModelSerializationTryCatchReturn(
        [&]() -> std::string
        {
            nlohmann::json oDocument = nlohmann::json::object();
            // Starts empty, so no model counts as visited when the first element is serialized.
            std::vector<IModel*> vecVisited;
            cSerializationHelpers::AttachListElements(oList, oDocument, vecWhiteList, vecVisited);
            return cSerializationHelpers::Print(oDocument);
        });
}

std::string cModelSerializationUtils::InsertOrCreateWithObject(const std::string& strJsonToAdd,
                                                               const std::string& strKey,
                                                               const std::string& strTarget)
{
    return cSerializationHelpers::ModelSerializationTryCatchReturn(
        [&]() -> std::string
        {
            const nlohmann::json oToAdd = cSerializationHelpers::Parse(strJsonToAdd);
            if (!oToAdd.is_object())
            {
                ThrowResult(VEXOMODEL_ERROR(ERR_INVALID_ARG, "Only a JSON object can be inserted"));
            }
            // Read only where the member name is needed; throws without one.
            const std::string strMetaType =
                strKey.empty() || strTarget.empty() ? MetaTypeOf(oToAdd).get<std::string>() : std::string();
            // A new or replaced member gets the object wrapped in an array, while an existing
            // array gets the bare object. With key and target empty, {"MetaType": "P"} gives {"P":
            // [{"MetaType": "P"}]}.
            nlohmann::json oArray = nlohmann::json::array();
            oArray.push_back(oToAdd);
            return InsertOrCreate(strKey, strTarget, strMetaType, oArray,
                                  [&](nlohmann::json& oExisting) { oExisting.push_back(oToAdd); });
        });
}

std::string cModelSerializationUtils::InsertOrCreateWithArray(const std::string& strJsonToAdd,
                                                              const std::string& strKey,
                                                              const std::string& strTarget)
{
    return cSerializationHelpers::ModelSerializationTryCatchReturn(
        [&]() -> std::string
        {
            const nlohmann::json oToAdd = cSerializationHelpers::Parse(strJsonToAdd);
            // nlohmann::json sorts members by name, so the first one is not the first in the text:
            // for {"b": 1, "a": [2]} it is "a".
            if (!oToAdd.is_object() || oToAdd.empty() || !oToAdd.begin().value().is_array())
            {
                ThrowResult(VEXOMODEL_ERROR(ERR_INVALID_ARG, "Only an object whose first member is an array can be inserted"));
            }
            const nlohmann::json& oArray = oToAdd.begin().value();
            return InsertOrCreate(strKey, strTarget, oToAdd.begin().key(), oArray,
                                  [&](nlohmann::json& oExisting)
                                  {
                                      // Appends one by one to keep the array flat: [1] and [2, 3]
                                      // become [1, 2, 3], not [1, [2, 3]].
                                      for (const nlohmann::json& oElement : oArray)
                                      {
                                          oExisting.push_back(oElement);
                                      }
                                  });
        });
}

namespace detail
{

cPrintedDocumentScope::cPrintedDocumentScope()
{
    ++Printed().nScopes;
}

cPrintedDocumentScope::~cPrintedDocumentScope()
{
    tPrinted& oPrinted = Printed();
    // Scopes nest as the export descends, and only the outermost one may clear: an inner one would
    // take the offsets away from callers still using them.
    if (--oPrinted.nScopes == 0)
    {
        oPrinted.bHeld = false;
        // The swap gives the memory back, which clear() need not do; the text can be as large as
        // the whole export.
        std::string().swap(oPrinted.strText);
        oPrinted.oDocument = nullptr;
        // The keys are addresses of type_info objects, which may lie in a library that is unloaded
        // once the export has ended.
        oPrinted.mapOffsets.clear();
    }
}

// Keeps only the latest document. That suffices because BodyOf runs right after a child's
// Serialize has returned, when the last print is normally that child's own.
std::string PrintAndKeep(nlohmann::json&& oDocument)
{
    std::string strText = cSerializationHelpers::Print(oDocument);
    tPrinted& oPrinted = Printed();
    if (oPrinted.nScopes > 0)
    {
        // Lowered first, so that an exception while the text is copied can't leave a new text
        // paired with an old document.
        oPrinted.bHeld = false;
        oPrinted.strText = strText;
        oPrinted.oDocument = std::move(oDocument);
        oPrinted.bHeld = true;
    }
    return strText;
}

tBool TakePrinted(const std::string& strText, nlohmann::json& oDocument)
{
    tPrinted& oPrinted = Printed();
    // The full comparison covers a model that returned a text other than the last one printed.
    if (!oPrinted.bHeld || oPrinted.strText != strText)
    {
        return false;
    }
    // A kept document can be taken once, as the next line moves it out.
    oPrinted.bHeld = false;
    oDocument = std::move(oPrinted.oDocument);
    oPrinted.oDocument = nullptr;
    return true;
}

} // namespace detail

} // namespace iron
} // namespace model
} // namespace vexo
