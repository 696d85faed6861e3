// Objects sets: the query by class, which set is current, and the
// initialization callback of a library.
#include <vexo_file/object.h>
#include <vexo_file/plugin.h>
#include <vexo_file/serializers.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

using namespace vexo_file;

class NamedDeserializer : public StreamTypeDeserializer
{
public:
    explicit NamedDeserializer(std::string id) : _id(std::move(id)) {}
    std::string getId() const override
    {
        return _id;
    }
    void deserialize(InputStream&, PropertyStreamType&) const override {}

private:
    std::string _id;
};

class PlainObject : public Object
{
};

TEST(ObjectsTest, GetAllOfTypeKeepsTheListOrder)
{
    Objects objects;
    auto first = std::make_shared<NamedDeserializer>("first");
    auto plain = std::make_shared<PlainObject>();
    auto second = std::make_shared<NamedDeserializer>("second");
    objects.push_back(first);
    objects.push_back(plain);
    objects.push_back(second);

    EXPECT_EQ(objects.getAllOfType<StreamTypeDeserializer>(),
              (std::vector<std::shared_ptr<StreamTypeDeserializer>>{first, second}));
    EXPECT_EQ(objects.getAllOfType<PlainObject>(), (std::vector<std::shared_ptr<PlainObject>>{plain}));
    EXPECT_EQ(objects.getAllOfType<Object>().size(), 3u);
    EXPECT_TRUE(objects.getAllOfType<SampleSerializerFactory>().empty());
}

TEST(ObjectsTest, NewestSetIsCurrentUntilItIsDestroyed)
{
    Objects& fallback = getObjects();
    EXPECT_EQ(&getObjects(), &fallback);
    {
        Objects outer;
        EXPECT_EQ(&getObjects(), &outer);
        {
            Objects inner;
            EXPECT_EQ(&getObjects(), &inner);
        }
        // The destroyed inner set was current: the fallback takes over, not
        // the outer set.
        EXPECT_EQ(&getObjects(), &fallback);
    }
    EXPECT_EQ(&getObjects(), &fallback);

    // A set that is not current leaves the current one alone.
    auto older = std::make_unique<Objects>();
    Objects newer;
    older.reset();
    EXPECT_EQ(&getObjects(), &newer);
}

TEST(ObjectsTest, FallbackSetTakesWhatIsAddedToIt)
{
    {
        Objects gone;
        gone.push_back(std::make_shared<PlainObject>());
    }
    Objects& fallback = getObjects();
    EXPECT_TRUE(fallback.empty());
    fallback.push_back(std::make_shared<PlainObject>());
    EXPECT_EQ(getObjects().size(), 1u);
    fallback.clear();
}

TEST(ObjectsTest, SetObjectsMakesTheSetCurrentAndRunsTheCallback)
{
    // Stored while no set is current: nothing runs yet.
    { Objects gone; }
    int runs = 0;
    const PluginInitializer initializer([&runs]() {
        ++runs;
        getObjects().push_back(std::make_shared<NamedDeserializer>("from callback"));
    });
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(getObjects().empty());

    Objects host;
    Objects other;
    detail::setObjects(host);
    EXPECT_EQ(&getObjects(), &host);
    EXPECT_EQ(runs, 1);
    ASSERT_EQ(host.getAllOfType<StreamTypeDeserializer>().size(), 1u);
    EXPECT_EQ(host.getAllOfType<StreamTypeDeserializer>()[0]->getId(), "from callback");
    EXPECT_TRUE(other.empty());

    // With a current set a new initializer runs at once, and replaces the
    // stored callback.
    const PluginInitializer second([&runs]() { runs += 10; });
    EXPECT_EQ(runs, 11);
    detail::setObjects(other);
    EXPECT_EQ(runs, 21);
    EXPECT_EQ(host.size(), 1u);

    // An empty callback is stored too and runs nothing.
    const PluginInitializer empty{std::function<void()>()};
    detail::setObjects(host);
    EXPECT_EQ(runs, 21);
}

TEST(ObjectsTest, SetMadeCurrentByHandIsForgotten)
{
    const Objects* address = nullptr;
    {
        Objects host;
        address = &host;
        detail::setCurrentObjects(host);
        detail::setCurrentObjects(host);
        EXPECT_EQ(&getObjects(), &host);
    }
    EXPECT_NE(&getObjects(), address);
}

TEST(ObjectsTest, VersionIsEmpty)
{
    EXPECT_STREQ(detail::getVersion(), "");
}

} // namespace
