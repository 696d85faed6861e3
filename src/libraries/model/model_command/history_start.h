// The state an editing history started from: a copy of each repository's
// document, taken before the first command of the history runs, so undo,
// redo and the rebuild after a failed command replay on it and never on a
// file saved since.
#ifndef VEXOMODEL_MODEL_COMMAND_HISTORY_START_H
#define VEXOMODEL_MODEL_COMMAND_HISTORY_START_H

#include <vexomodel/model_essentials/model_repository_intf.h>

#include <vexo_util/core/result.h>

#include <memory>
#include <string>
#include <vector>

namespace vexo
{
namespace model
{
namespace command
{
namespace detail
{

class cHistoryStart
{
public:
    /// Copies the document of every repository that holds one.
    explicit cHistoryStart(const std::vector<std::shared_ptr<IModelRepository>>& vecRepositories);

    /// True when @p oRepository was copied.
    bool Holds(const IModelRepository& oRepository) const;
    /// Makes the copy the tree of @p oRepository (its URL stays).
    tResult Restore(IModelRepository& oRepository) const;

private:
    struct tCopy
    {
        const IModelRepository* pRepository;
        std::string strBytes;
    };
    std::vector<tCopy> m_vecCopies;
};

} // namespace detail
} // namespace command
} // namespace model
} // namespace vexo

#endif // VEXOMODEL_MODEL_COMMAND_HISTORY_START_H
