// The two interfaces of the service chain: the chain filter needs the first,
// whose service needs the second.
#ifndef PLUGIN_DESCRIPTION_GENERATOR_TEST_CHAIN_INTERFACES_H
#define PLUGIN_DESCRIPTION_GENERATOR_TEST_CHAIN_INTERFACES_H

#include <vexo_dava/interfaces/object_intf.h>
#include <vexo_dava/vexo_iid.h>

namespace generator_test
{

class IChainFirst : public vexo::dava::ant::IObject
{
public:
    VEXO_DAVA_IID(IChainFirst, "chain_first.generator_test.vexo.iid");

    /// Whether an object with IChainSecond was registered before this one.
    virtual tBool FoundSecond() const = 0;

protected:
    ~IChainFirst() = default;
};

class IChainSecond : public vexo::dava::ant::IObject
{
public:
    VEXO_DAVA_IID(IChainSecond, "chain_second.generator_test.vexo.iid");

protected:
    ~IChainSecond() = default;
};

} // namespace generator_test

#endif // PLUGIN_DESCRIPTION_GENERATOR_TEST_CHAIN_INTERFACES_H
