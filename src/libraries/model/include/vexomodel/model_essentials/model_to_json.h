// Export of model trees to JSON, for instance to copy graph components and
// their connections to the clipboard. The document of one element is an
// object with one member: its meta type, whose value is the element's body
// (its "MetaType", its properties, its written children and the arrays of
// its child lists). Keys stand sorted in byte order; texts are printed with
// an indent of 4 spaces.
//
// Unlike the rest of the model, these operations report failures by
// throwing tResult objects.
//
//   std::string strText = cModelSerializationUtils::ModelToJsonHelper(
//       *pFilter, cModelSerializationUtils::WHITE_LIST_COPY_PASTE);
#ifndef VEXOMODEL_MODEL_ESSENTIALS_MODEL_TO_JSON_H
#define VEXOMODEL_MODEL_ESSENTIALS_MODEL_TO_JSON_H

#include <vexomodel/model_essentials/model_intf.h>

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

namespace vexo
{
namespace model
{
namespace ant
{
class IModelEventObjectList;
}

namespace iron
{

class cSerializationHelpers
{
public:
    struct tSerializationResult
    {
        std::string strMetaType;
        std::string strJson;
    };

    /// The element's meta type and its Serialize text.
    static tSerializationResult CreateResult(ISerializableModel& oModel,
                                             const std::vector<std::string>& vecWhiteList,
                                             std::vector<IModel*>& vecVisited);
    /// True for an empty list or one that holds the element's object name.
    static tBool IsWhiteListed(IModel& oModel, const std::vector<std::string>& vecWhiteList);
    static tBool ParentVisited(IModel* pModel, const std::vector<IModel*>& vecVisited);
    /// Adds one member per property, under its name.
    static tVoid AttachElementaryProperties(IModel& oModel, nlohmann::json& oBody);
    /// Sets the member named after the list to the array of its elements'
    /// bodies; elements that are not serialisable or give no text are left
    /// out.
    static tVoid AttachListElements(ant::IModelEventObjectList& oList, nlohmann::json& oBody,
                                    const std::vector<std::string>& vecWhiteList,
                                    std::vector<IModel*>& vecVisited);
    /**
     * Adds the members of the white-listed children (references to elements
     * already written are left out) and of the child lists.
     * @throw tResult ERR_UNEXPECTED "Found empty object name" when a child
     *        would fill a member that already holds a value
     * @throw tResult ERR_FAILED when a child's text is no JSON document
     */
    static tVoid AttachChildren(IModel& oModel, nlohmann::json& oBody,
                                const std::vector<std::string>& vecWhiteList,
                                std::vector<IModel*>& vecVisited);
    /// Runs @p fnCallback; a thrown result passes unchanged, any other
    /// exception becomes a thrown ERR_UNEXPECTED "Something terrible happened!".
    static std::string ModelSerializationTryCatchReturn(const std::function<std::string()>& fnCallback);
    /// @p oDocument printed: indent 4, non-ASCII as it is, invalid UTF-8 an error.
    static std::string Print(const nlohmann::json& oDocument);
    /// Parses @p strText; nesting deeper than a fixed bound counts as invalid.
    /// @throw nlohmann::json::exception on invalid text
    static nlohmann::json Parse(const std::string& strText);
};

class cModelSerializationUtils
{
public:
    /// The children written when graph components are copied.
    static const std::vector<std::string> WHITE_LIST_COPY_PASTE;

    /// The element's body object as text.
    static std::string ModelToJsonHelper(ISerializableModel& oModel,
                                         const std::vector<std::string>& vecWhiteList);
    /**
     * ModelToJsonHelper of @p pModel, a model of interface T.
     * @throw tResult ERR_INVALID_INTERFACE "Model is not serializable" for a
     *        model without ISerializableModel (or none)
     */
    template <typename T>
    static std::string ModelToJson(T* pModel, const std::vector<std::string>& vecWhiteList)
    {
        ISerializableModel* pSerializable = dynamic_cast<ISerializableModel*>(pModel);
        if (pSerializable == nullptr)
        {
            throw tResult(ERR_INVALID_INTERFACE, "Model is not serializable", __LINE__, __FILE__,
                          "ModelToJson");
        }
        return ModelToJsonHelper(*pSerializable, vecWhiteList);
    }
    /// An object with one member, the list's name, holding the array of its
    /// elements' bodies.
    static std::string ListToJson(ant::IModelEventObjectList& oList,
                                  const std::vector<std::string>& vecWhiteList);
    /**
     * Puts the body object @p strJsonToAdd into an array of @p strTarget:
     * a new document when the target is empty (under @p strKey, or under the
     * body's "MetaType" when the key is empty); without a key the member named
     * by "MetaType" becomes a one-element array; with a key the body is
     * appended to that member's array (an object becomes an array first).
     * @throw tResult ERR_FAILED "Element to append to not found",
     *        "Can not be used with primitive types"; ERR_UNEXPECTED
     *        "Something terrible happened!" for texts that are no JSON or a
     *        body without a text "MetaType"
     */
    static std::string InsertOrCreateWithObject(const std::string& strJsonToAdd,
                                                const std::string& strKey,
                                                const std::string& strTarget);
    /// The same for the array of a ListToJson text (its first member),
    /// appending the array's elements one by one.
    static std::string InsertOrCreateWithArray(const std::string& strJsonToAdd,
                                               const std::string& strKey,
                                               const std::string& strTarget);
};

} // namespace iron
} // namespace model
} // namespace vexo

#endif // VEXOMODEL_MODEL_ESSENTIALS_MODEL_TO_JSON_H
