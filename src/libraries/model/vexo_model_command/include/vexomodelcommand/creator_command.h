// ICreatorCommand: a command that makes a new element and hands it to the
// command that follows it (for instance to place the new element).
//
//   auto pAdd = std::dynamic_pointer_cast<ICreatorCommand>(pCommand);
//   if (pAdd && oTransaction.Execute(pAdd).IsOk()) { auto pNew = pAdd->GetResult().lock(); ... }
#ifndef VEXOMODELCOMMAND_CREATOR_COMMAND_H
#define VEXOMODELCOMMAND_CREATOR_COMMAND_H

#include <vexomodel.h>

#include <memory>

namespace vexo
{
namespace model
{
namespace command
{

class ICreatorCommand : public virtual ICommand
{
public:
    /// The element made by the latest run; empty before the first run.
    virtual std::weak_ptr<IModel> GetResult() = 0;

protected:
    ~ICreatorCommand() = default;
};

} // namespace command
} // namespace model
} // namespace vexo

#endif // VEXOMODELCOMMAND_CREATOR_COMMAND_H
