// The validators whose rules are not built yet, under their fixed names:
// the connection, plug-in description and plug-in validators. Support
// answers false and Validate finds nothing. The plug-in validator keeps the
// system repository it is given.
#ifndef VEXOMODELVALIDATION_VALIDATORS_H
#define VEXOMODELVALIDATION_VALIDATORS_H

#include <vexomodel.h>

#include <memory>
#include <string>

namespace vexo
{
namespace model
{
namespace validation
{

/// Supports nothing, finds nothing; GetName is the derived validator's.
class cPendingValidator : public virtual IValidator
{
public:
    /// False.
    tBool Support(const IModel& oModel) override;
    /// ERR_NOERROR, no entries.
    tResult Validate(IModel& oModel, IValidationProtocolModel& oProtocol) override;

protected:
    ~cPendingValidator() = default;
};

} // namespace validation

#define VEXOMODELVALIDATION_PENDING_VALIDATOR(class_name)                                          \
    class class_name final : public validation::cPendingValidator                                  \
    {                                                                                              \
    public:                                                                                        \
        std::string GetName() override;                                                            \
    }

namespace ant
{
VEXOMODELVALIDATION_PENDING_VALIDATOR(cConnectionValidator);
VEXOMODELVALIDATION_PENDING_VALIDATOR(cPlugindescriptionValidator);

class cPluginValidator final : public validation::cPendingValidator
{
public:
    std::string GetName() override;
    tVoid SetSystemRepository(const std::shared_ptr<IModelRepository>& pSystemRepository);
    const std::shared_ptr<IModelRepository>& GetSystemRepository() const;

private:
    std::shared_ptr<IModelRepository> m_pSystemRepository;
};
} // namespace ant

#undef VEXOMODELVALIDATION_PENDING_VALIDATOR

} // namespace model
} // namespace vexo

#endif // VEXOMODELVALIDATION_VALIDATORS_H
