// Helpers around validation protocols for validators and for the commit
// check of transactions: searching a protocol by reject type, printing it,
// naming result codes, unique issue names, the protocol of a model, and
// removing repeated issues. s_pValidationManager is the one process-wide
// link to the validation manager, set by the model start-up.
#ifndef VEXOMODEL_MODEL_ESSENTIALS_VALIDATIONUTILS_H
#define VEXOMODEL_MODEL_ESSENTIALS_VALIDATIONUTILS_H

#include <vexomodel/model/model/validationprotocol_model.h>

#include <memory>
#include <string>

namespace vexo
{
namespace model
{
namespace validation
{

class cValidationManager;

class cValidationUtils
{
public:
    typedef IValidationElementModel::tRejectType tRejectType;

    /// Empty until the model start-up publishes its manager.
    static std::weak_ptr<cValidationManager> s_pValidationManager;

    /// Whether @p pProtocol holds an element of @p eRejectType, or with
    /// @p bOrMoreSevere of that type or a smaller one.
    static tBool ContainsRejectType(IValidationProtocolModel* pProtocol, tRejectType eRejectType,
                                    tBool bOrMoreSevere);
    /// The protocol on standard output, one line per element:
    /// "    - <code> <reject type> <description>".
    static tVoid PrintValidationProtocol(IValidationProtocolModel* pProtocol);
    /// "ERR_NOERROR" for 0, the ERR_ name of -2 to -47 (but -45), else
    /// "Unknown error code".
    static const tChar* GetResultCodeName(tResult oResult);
    /// "<name> <path of the model>", or the name alone without model.
    static std::string CreateUniqueName(const std::string& strName, IModel* pModel);
    /// The model's own protocol through the published manager; without one
    /// a new protocol that is attached to nothing.
    static std::shared_ptr<IValidationProtocolModel> GetOrCreate(IModel* pModel);
    static std::shared_ptr<IValidationProtocolModel> CreateEmptyProtocol();
    /**
     * @retval ERR_INVALID_ARG @p pPointer is null; an element
     *         "EMPTY_POINTER" of reject type 6 was added
     */
    static tResult ValidatePointer(tVoid* pPointer, std::shared_ptr<IValidationProtocolModel>& pProtocol);
    /// Adds an element "UNKNOWN_ERROR" of reject type 2. Always ERR_INVALID_ARG.
    static tResult CreateUnknown(std::shared_ptr<IValidationProtocolModel>& pProtocol, const tChar* strDescription);
    /// Of every group of elements with equal code and description only the
    /// last stays; the rest keep their order.
    static tVoid EliminateDuplicates(IValidationProtocolModel& oProtocol);
};

} // namespace validation
} // namespace model
} // namespace vexo

#endif // VEXOMODEL_MODEL_ESSENTIALS_VALIDATIONUTILS_H
