// rovezmessage_test.cpp — framework messages and their queue.
#include "framework/rovezmessage.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "framework/entity.h"
#include "framework/propaccess.h"

namespace dozizi::framework {
namespace {

// Counts the elements alive so that freed messages and data show.
class TData : public TElement {
  DOZIZI_CLASS(TData, TElement)

 public:
  // The counter is static and shared by all tests, so it has to be reset before each one.
  TData() { ++Alive; }
  ~TData() override { --Alive; }
  static inline int Alive = 0;
};

}  // namespace

const TMetaClass& TData::ClassInfo() {
  static const TMetaClass meta = TClassBuilder<TData>("TData", "tests").Build();
  return meta;
}

namespace {

class Messages : public ::testing::Test {
 protected:
  void SetUp() override { TData::Alive = 0; }
  void TearDown() override {
    // Handlers capture local variables of the test body by reference, and those are gone by now.
    // The handler is removed before the queue is freed so that it cannot be called again.
    SetMessageHandler(nullptr);
    FreePendingMessages();
    EXPECT_EQ(PendingMessageCount(), 0);
  }
};

TEST_F(Messages, PostTextMsgQueuesATextMessageFromThePoster) {
  TOwnerEntity poster;
  // The poster is a local and dies before TearDown frees the queued message, so freeing a message
  // must not rely on a live sender.
  poster.PostTextMsg(8, "pozor", nullptr);
  ASSERT_EQ(PendingMessageCount(), 1);
  auto* m = dynamic_cast<TRovezTextMessage*>(PendingMessage(0));
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->GetMessage(), 8);
  EXPECT_EQ(m->GetText(), "pozor");
  EXPECT_EQ(m->GetSender(), &poster);
  EXPECT_EQ(m->GetReceiver(), nullptr);
  EXPECT_EQ(m->GetID(), -1);
  EXPECT_GT(m->GetTime(), 40000.0);   // a day count of this century
}

struct PostItCase {
  const char* name;
  int written;
  int code;
};

class PostIt : public Messages, public ::testing::WithParamInterface<PostItCase> {};

TEST_P(PostIt, PostsWithTheWrittenCodeOrKeepsItsOwn) {
  TRovezMessage* m = TRovezMessage::CreateAll(3, nullptr, nullptr, nullptr);
  // Writing the property posts the message itself, after which the queue owns it and the test does
  // not delete it. Writing 5 replaces the code 3 with 5; writing 0 leaves it at 3.
  SetPropTextByName(m, "PostIt", std::to_string(GetParam().written));
  ASSERT_EQ(PendingMessageCount(), 1);
  EXPECT_EQ(PendingMessage(0), m);
  EXPECT_EQ(m->GetMessage(), GetParam().code);
}

INSTANTIATE_TEST_SUITE_P(Messages, PostIt,
                         ::testing::Values(PostItCase{"NonZeroCode", 5, 5}, PostItCase{"Zero", 0, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Messages, SendMsgIgnoresTheKillFlag) {
  std::vector<bool> kills;
  // The handler copies the flag instead of keeping the message, and it fills the list without any
  // dispatch, because SendMsg delivers at once.
  SetMessageHandler([&kills](TRovezMessage& m) { kills.push_back(m.GetKillData()); });
  TOwnerEntity sender;
  auto data = std::make_unique<TData>();
  // The kill flag is passed as true, yet the handler must see false. The unique_ptr still owns the
  // data and would otherwise free it a second time.
  sender.SendMsg(4, nullptr, true, data.get());
  ASSERT_EQ(kills.size(), 1u);
  EXPECT_FALSE(kills[0]);
  EXPECT_EQ(TData::Alive, 1);   // the data stays with its owner
}

TEST_F(Messages, UndeliveredMessagesAreFreedWithTheirKilledData) {
  TOwnerEntity sender;
  for (int i = 0; i < 3; ++i) sender.PostMsg(10, nullptr, false, nullptr);
  TRovezMessage* withData = TRovezMessage::CreateAll(11, new TData(), nullptr, &sender);
  // Set on the message itself, the flag does count: the queue frees the TData together with the
  // message.
  withData->SetKillData(true);
  withData->Post();
  EXPECT_EQ(PendingMessageCount(), 4);
  ProcessPendingEvents();   // no handler: dropped, freed
  EXPECT_EQ(PendingMessageCount(), 0);
  EXPECT_EQ(TData::Alive, 0);
}

TEST_F(Messages, AnInstalledHandlerGetsPostedMessagesInOrder) {
  std::vector<int> codes;
  SetMessageHandler([&codes](TRovezMessage& m) { codes.push_back(m.GetMessage()); });
  TOwnerEntity sender;
  sender.PostMsg(1, nullptr, false, nullptr);
  sender.PostMsg(2, nullptr, false, nullptr);
  // Posting only queues. The handler is not called before the dispatch, which then keeps the
  // posting order.
  EXPECT_TRUE(codes.empty());
  DispatchPendingMessages();
  EXPECT_EQ(codes, (std::vector<int>{1, 2}));
}

TEST_F(Messages, ToOwnersGoesOnceToEachOwnerInOrder) {
  TOwnerEntity a, b;
  auto* child = new TOwnerEntity();
  a.AddElement(child);
  // The child has two owners, so each of the two calls below queues two messages: positions 0 and
  // 1 carry code 52 for a and b, positions 2 and 3 carry code 14.
  b.AddElement(child);
  child->PostMsgToOwners(52, nullptr, false);
  child->PostTextMsgToOwners(14, "krok");
  ASSERT_EQ(PendingMessageCount(), 4);
  EXPECT_EQ(PendingMessage(0)->GetReceiver(), &a);
  EXPECT_EQ(PendingMessage(1)->GetReceiver(), &b);
  EXPECT_EQ(PendingMessage(3)->GetMessage(), 14);
}

TEST_F(Messages, OwnersHandleMessageWithoutOwnersOnlySetsHandled) {
  TOwnerEntity lonely;
  bool handled = false;
  // With no owners a null message is accepted, and the flag comes back true.
  lonely.OwnersHandleMessage(nullptr, handled);
  EXPECT_TRUE(handled);
}

}  // namespace
}  // namespace dozizi::framework
