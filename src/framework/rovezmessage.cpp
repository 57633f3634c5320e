// rovezmessage.cpp — framework messages, their queue, and the message operations of elements.
#include "framework/rovezmessage.h"

#include <chrono>
#include <ctime>
#include <deque>
#include <exception>
#include <memory>

#include "framework/entity.h"
#include "platform/ui/interaction.h"

namespace dozizi::framework {

namespace {

struct TQueue {
  // Owns the waiting messages, oldest at the front.
  std::deque<std::unique_ptr<TRovezMessage>> Pending;
  TMessageHandler Handler;
};

// Created on first use, so posting works whatever the order in which other static objects are set
// up.
TQueue& Queue() {
  static TQueue queue;
  return queue;
}

// Takes the message over and destroys it on return, also when the handler throws. With no handler
// set the message is dropped unseen, so a handler must not keep the pointer.
void Deliver(std::unique_ptr<TRovezMessage> message) {
  TQueue& q = Queue();
  if (q.Handler && message) q.Handler(*message);
}

}  // namespace

double NowAsDateTime() {
  using namespace std::chrono;
  const std::time_t now = system_clock::to_time_t(system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  // Reading the local clock fields as if they were UTC keeps the zone offset in the count, so the
  // result is local time. Noon on 1 January 1970 gives 43200 / 86400 = 0.5, hence 25569.5;
  // fractions of a second are lost.
  const std::time_t localAsUtc = timegm(&local);
  // 25569 days between 30 December 1899 and 1 January 1970.
  return 25569.0 + static_cast<double>(localAsUtc) / 86400.0;
}

void SetMessageHandler(TMessageHandler handler) { Queue().Handler = std::move(handler); }

// The queue becomes the owner, so the message must come from new and be posted only once; null is
// ignored.
void PostFrameworkMessage(TRovezMessage* message) {
  if (message) Queue().Pending.emplace_back(message);
}

void SendFrameworkMessage(TRovezMessage* message) { Deliver(std::unique_ptr<TRovezMessage>(message)); }

void DispatchPendingMessages() {
  TQueue& q = Queue();
  // A handler may post further messages; they are delivered in the same pass.
  while (!q.Pending.empty()) {
    // Taken out of the queue before delivery, so a handler that dispatches or frees pending
    // messages itself does not meet this one again. If the handler throws, the messages behind it
    // stay queued.
    std::unique_ptr<TRovezMessage> message = std::move(q.Pending.front());
    q.Pending.pop_front();
    Deliver(std::move(message));
  }
}

void FreePendingMessages() {
  TQueue& q = Queue();
  while (!q.Pending.empty()) {
    std::unique_ptr<TRovezMessage> message = std::move(q.Pending.front());
    // The slot is removed before the message dies at the end of the pass, so a destructor that
    // looks at the queue finds no half-destroyed entry.
    q.Pending.pop_front();
  }
}

int PendingMessageCount() { return static_cast<int>(Queue().Pending.size()); }

// The pointer is borrowed and holds only until that message is dispatched or freed.
TRovezMessage* PendingMessage(int i) {
  TQueue& q = Queue();
  if (i < 0 || i >= static_cast<int>(q.Pending.size())) return nullptr;
  return q.Pending[static_cast<std::size_t>(i)].get();
}

void ProcessPendingEvents() {
  // Interface events come first, so messages they post are delivered in this same call.
  ui::Ui().ProcessEvents();
  DispatchPendingMessages();
}

// --- TRovezMessage

const TMetaClass& TRovezMessage::ClassInfo() {
  static const TMetaClass meta =
      TClassBuilder<TRovezMessage>("TRovezMessage", "framework")
          .Integer("Message", &TRovezMessage::GetMessage, &TRovezMessage::SetMessage)
          .Object<TElement>("Sender", &TRovezMessage::GetSender, &TRovezMessage::SetSender)
          .Object<TElement>("Receiver", &TRovezMessage::GetReceiver, &TRovezMessage::SetReceiver)
          .Object<TElement>("Data", &TRovezMessage::GetData, &TRovezMessage::SetData)
          .Boolean("KillData", &TRovezMessage::GetKillData, &TRovezMessage::SetKillData)
          .Float("Time", &TRovezMessage::GetTime, &TRovezMessage::SetTime, "TDateTime")
          .Integer("PostIt", nullptr, &TRovezMessage::SetPostIt)
          .Integer("SendIt", nullptr, &TRovezMessage::SetSendIt)
          .Build();
  return meta;
}

TRovezMessage::~TRovezMessage() {
  // With KillData set, the data must belong to this message alone, since two messages killing the
  // same element would delete it twice.
  if (FKillData) {
    TElement* data = FData;
    FData = nullptr;
    delete data;
  }
}

TRovezMessage* TRovezMessage::CreateAll(int code, TElement* data, TElement* receiver,
                                        TElement* sender) {
  auto* m = new TRovezMessage();
  m->FMessage = code;
  m->FData = data;
  m->FReceiver = receiver;
  m->FSender = sender;
  m->FTime = NowAsDateTime();
  return m;
}

// The message is destroyed before this returns, so neither the caller nor a method of the message
// may touch it afterwards.
void TRovezMessage::Send() { SendFrameworkMessage(this); }
void TRovezMessage::Post() { PostFrameworkMessage(this); }

// Writing the property performs the action, which is why it has no getter. Code 0 keeps the code
// already set; any other replaces it.
void TRovezMessage::SetPostIt(int code) {
  if (code != 0) FMessage = code;
  Post();
}

void TRovezMessage::SetSendIt(int code) {
  if (code != 0) FMessage = code;
  Send();
}

const TMetaClass& TRovezTextMessage::ClassInfo() {
  static const TMetaClass meta =
      TClassBuilder<TRovezTextMessage>("TRovezTextMessage", "framework")
          .String("Text", &TRovezTextMessage::GetText, &TRovezTextMessage::SetText)
          .Build();
  return meta;
}

// --- message operations of TElement

void TElement::HandleMessage(TRovezMessage*, bool&) {}

void TElement::OwnersHandleMessage(TRovezMessage* message, bool& handled) {
  const int n = GetOwnersCount();
  // Owners are asked in index order until one sets handled; if it is true on entry, none is asked.
  for (int i = 0; i < n && !handled; ++i) {
    TEntity* owner = GetOwnerEntity(i);
    if (!owner) continue;
    try {
      owner->HandleMessage(message, handled);
    } catch (const std::exception&) {
      ui::Ui().ShowMessage(std::to_string(message ? message->GetMessage() : 0),
                           ui::TMessageKind::Error);
    }
  }
  // The caller sees true in any case, even with no owners, so it cannot tell from this whether one
  // of them took the message.
  handled = true;
}

void TElement::SendMsg(int code, TElement* receiver, bool, TElement* data) {
  TRovezMessage::CreateAll(code, data, receiver, this)->Send();
}

void TElement::PostMsg(int code, TElement* receiver, bool, TElement* data) {
  TRovezMessage::CreateAll(code, data, receiver, this)->Post();
}

void TElement::SendMsgToOwners(int code, TElement* data, bool kill) {
  const int n = GetOwnersCount();
  // Each owner gets a message of its own, but all of them point to the same data.
  for (int i = 0; i < n; ++i) SendMsg(code, GetOwnerEntity(i), kill, data);
}

void TElement::PostMsgToOwners(int code, TElement* data, bool kill) {
  const int n = GetOwnersCount();
  for (int i = 0; i < n; ++i) PostMsg(code, GetOwnerEntity(i), kill, data);
}

void TElement::PostTextMsg(int code, const std::string& text, TElement* receiver) {
  // Built by hand because CreateAll makes a plain TRovezMessage, which has no text.
  auto* m = new TRovezTextMessage();
  m->SetMessage(code);
  m->SetText(text);
  m->SetSender(this);
  m->SetReceiver(receiver);
  m->SetTime(NowAsDateTime());
  m->Post();
}

void TElement::PostTextMsgToOwners(int code, const std::string& text) {
  const int n = GetOwnersCount();
  for (int i = 0; i < n; ++i) PostTextMsg(code, text, GetOwnerEntity(i));
}

}  // namespace dozizi::framework
