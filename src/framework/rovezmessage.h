// rovezmessage.h — framework messages and the queue that carries them.
//
// A framework message describes an event: a code, the sending element, a receiver, an optional data
// element and the time of creation. Posting puts it in the framework's message queue; sending hands it
// to the installed handler at once. The queue owns every message in it. Nothing is dispatched unless
// a handler is installed (SetMessageHandler, done by the world when the program wants it): without
// one, pending messages are freed unhandled whenever pending events run (ProcessPendingEvents) and
// at the end (FreePendingMessages), and a sent message is freed at once. So no message outlives its
// queue, and no handler runs that nobody installed.
//
// Codes in use: 0–3 task control of tools, 8 warnings, 10–14 progress of tools (10 also cell actions of
// the data-entry grid), 23 next script line, 26–63 model-browser commands, 34/35 interpreter reviews,
// 47 tile progress, 52 per-element progress, 64 divide geometry, 87 browser "OIL".
#pragma once

#include <functional>
#include <string>

#include "framework/element.h"

namespace dozizi::framework {

class TRovezMessage : public TElement {
  DOZIZI_CLASS(TRovezMessage, TElement)

 public:
  TRovezMessage() = default;
  ~TRovezMessage() override;   // frees Data when KillData is set

  // A new message (ID −1, Time now, KillData false). The caller owns it until it is posted or sent.
  static TRovezMessage* CreateAll(int code, TElement* data, TElement* receiver, TElement* sender);

  int GetMessage() const { return FMessage; }
  void SetMessage(int code) { FMessage = code; }
  TElement* GetSender() const { return FSender; }
  void SetSender(TElement* e) { FSender = e; }
  TElement* GetReceiver() const { return FReceiver; }
  void SetReceiver(TElement* e) { FReceiver = e; }
  TElement* GetData() const { return FData; }
  void SetData(TElement* e) { FData = e; }
  bool GetKillData() const { return FKillData; }
  void SetKillData(bool b) { FKillData = b; }
  // Time of creation as a day count from 30 December 1899 (fraction = time of day, local time).
  double GetTime() const { return FTime; }
  void SetTime(double t) { FTime = t; }

  // Hands the message over: the queue (Post) or the handler (Send) owns it afterwards.
  void Send();
  void Post();
  // Writing a non-zero code sets Message first; any value then posts (PostIt) or sends (SendIt).
  void SetPostIt(int code);
  void SetSendIt(int code);

 protected:
  TElement* FSender = nullptr;     // not owned
  TElement* FReceiver = nullptr;   // not owned
  int FMessage = 0;
  TElement* FData = nullptr;       // owned only when FKillData
  bool FKillData = false;
  double FTime = 0.0;
};

class TRovezTextMessage : public TRovezMessage {
  DOZIZI_CLASS(TRovezTextMessage, TRovezMessage)

 public:
  const std::string& GetText() const { return FMessageText; }
  void SetText(const std::string& text) { FMessageText = text; }

 private:
  std::string FMessageText;
};

// The dispatcher: called with each message delivered; the queue frees the message afterwards.
using TMessageHandler = std::function<void(TRovezMessage& message)>;
// Installs the dispatcher (an empty function removes it).
void SetMessageHandler(TMessageHandler handler);

// Takes ownership of message and queues it.
void PostFrameworkMessage(TRovezMessage* message);
// Takes ownership of message, hands it to the handler (when one is installed) and frees it.
void SendFrameworkMessage(TRovezMessage* message);
// Delivers the pending messages to the handler in order (or drops them without one) and frees them.
void DispatchPendingMessages();
// Frees the pending messages without delivering them.
void FreePendingMessages();
int PendingMessageCount();
// The pending message at position i (0 = oldest); nil outside the queue.
TRovezMessage* PendingMessage(int i);

// Lets pending window events run (the user-interaction seam) and then the pending framework messages.
void ProcessPendingEvents();

// The current local time as a day count from 30 December 1899.
double NowAsDateTime();

}  // namespace dozizi::framework
