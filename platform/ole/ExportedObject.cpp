/*
 * Serves bus method calls sent to the exported automation object. handleMessage accepts each call
 * and queues its service to the main loop. There, Reply binds the target, decodes the call by
 * member name or by Invoke with a dispatch id, checks the argument types and runs the entry. A
 * call whose entry allows joining may attach to the last held call of the same entry and member,
 * and then gets a copy of that call's answer instead of being served. The last served map is kept
 * for introspection and for deciding joins.
 */
#include "platform/ole/ExportedObject.h"

#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QPointer>

#include "platform/ole/BusMarshal.h"
#include "platform/ole/BusNames.h"
#include "platform/ui/Waits.h"

namespace vrel::ole {

namespace {
// Maps variant types to bus type signatures; any other type gives an empty signature.
const char* SignatureOf(VARTYPE type) {
  switch (type) {
    case VT_I4: return "i";
    case VT_BSTR: return "s";
    case VT_BOOL: return "b";
    default: return "";
  }
}

QString MethodXml(const DispatchEntry& entry) {
  QString xml = QString("<method name=\"%1\">").arg(QString::fromStdString(entry.name));
  for (std::size_t i = 0; i < entry.params.size(); ++i) {
    xml += QString("<arg name=\"a%1\" type=\"%2\" direction=\"in\"/>").arg(i + 1).arg(SignatureOf(entry.params[i]));
  }
  // A method with a VT_EMPTY result declares no out argument.
  if (entry.result != VT_EMPTY) xml += QString("<arg type=\"%1\" direction=\"out\"/>").arg(SignatureOf(entry.result));
  return xml + "</method>";
}

QDBusMessage Error(const QDBusMessage& message, QDBusError::ErrorType type, const char* text) {
  return message.createErrorReply(type, QString::fromLatin1(text));
}

// The answer reply gives to call, a call like the one it answers.
QDBusMessage AnswerLike(const QDBusMessage& call, const QDBusMessage& reply) {
  // The error name and text, or the reply arguments, are copied onto a reply addressed to call,
  // because a reply made for one message answers only that message.
  if (reply.type() == QDBusMessage::ErrorMessage) return call.createErrorReply(reply.errorName(), reply.errorMessage());
  return call.createReply(reply.arguments());
}
}  // namespace

ExportedObject::ExportedObject(Binder binder) : binder_(std::move(binder)) {}

QString ExportedObject::introspect(const QString&) const {
  QString xml = QString("<interface name=\"%1\">").arg(kInterface);
  xml += QString("<method name=\"%1\"><arg name=\"id\" type=\"i\" direction=\"in\"/>"
                 "<arg name=\"args\" type=\"av\" direction=\"in\"/><arg type=\"av\" direction=\"out\"/></method>")
             .arg(kInvokeMember);
  // Until a call has been served the map is unknown, so only the generic Invoke method is listed.
  if (last_map_) {
    for (const DispatchEntry& entry : last_map_->Entries()) xml += MethodXml(entry);
  }
  return xml + "</interface>";
}

bool ExportedObject::handleMessage(const QDBusMessage& message, const QDBusConnection& connection) {
  if (message.type() != QDBusMessage::MethodCallMessage) return false;
  // A call without an interface is accepted, so naming only the member still reaches the object.
  if (!message.interface().isEmpty() && message.interface() != kInterface) return false;
  const HeldCall call{message, connection};
  const DispatchEntry* joining = JoiningEntry(message);
  // A call joins one of the same method asked the same way (by name or through Invoke), whose
  // answer has its shape.
  if (joining && last_held_ && joining == last_held_entry_ && message.member() == last_held_member_) {
    // The joining call is not served itself; it is answered when the held call is.
    last_held_->push_back(call);
    return true;
  }
  auto joined = std::make_shared<std::vector<HeldCall>>();
  // Only a joinable call opens a new list that later calls can join. Any other call ends joining
  // with the previous one.
  last_held_ = joining ? joined : nullptr;
  last_held_entry_ = joining;
  last_held_member_ = message.member();
  // A call is served in the program's main loop, after what was held before it; those held
  // behind it that it meets get its answer too.
  vrel::ui::ServeInMainLoop([self = QPointer<ExportedObject>(this), call, joined] {
    // A held call that is being served stops taking joiners, so a call that arrives afterwards is
    // served on its own. If the object is gone, the held call and its joiners all get a failure
    // error.
    if (self && self->last_held_ == joined) self->last_held_.reset();
    const QDBusMessage reply = self ? self->Reply(call.message)
                                    : Error(call.message, QDBusError::Failed, "The object cannot be created");
    Answer(call, reply);
    for (const HeldCall& other : *joined) Answer(other, AnswerLike(other.message, reply));
  });
  return true;
}

void ExportedObject::Answer(const HeldCall& call, const QDBusMessage& reply) {
  // Calls sent without expecting a reply are still served but get no answer.
  if (call.message.isReplyRequired()) QDBusConnection(call.connection).send(reply);
}

const DispatchEntry* ExportedObject::JoiningEntry(const QDBusMessage& message) const {
  // Nothing joins before the first call has been served, since no map is known yet.
  if (!last_map_) return nullptr;
  const Decoded call = Decode(*last_map_, message);
  const bool joins = call.entry && call.entry->joins_held && ArgumentsMatch(call.entry->params, call.arguments) &&
                     call.entry->joins_held(call.arguments);
  return joins ? call.entry : nullptr;
}

ExportedObject::Decoded ExportedObject::Decode(const DispatchMap& map, const QDBusMessage& message) {
  const bool by_id = message.member() == kInvokeMember;
  const QList<QVariant> in = message.arguments();
  // Invoke needs exactly an int dispatch id and a variant array.
  if (by_id && (in.size() != 2 || in[0].metaType().id() != QMetaType::Int)) {
    return {nullptr, {},
            Error(message, QDBusError::InvalidArgs, "Invoke takes a dispatch id and an array of variants")};
  }
  // Invoke looks up by id and any other member by name. For example, member "SetViewStatus" finds
  // that entry directly, while Invoke(1, ...) finds the first entry of the map.
  const DispatchEntry* entry = by_id ? map.FindById(in[0].toInt()) : map.FindByName(message.member().toStdString());
  if (!entry) return {nullptr, {}, Error(message, QDBusError::UnknownMethod, "No such dispatch method")};
  Arguments arguments;
  if (by_id) {
    arguments = FromBusList(in[1]);
  } else {
    for (const QVariant& value : in) arguments.push_back(FromBus(value));
  }
  return {entry, std::move(arguments), {}};
}

QDBusMessage ExportedObject::Reply(const QDBusMessage& message) {
  CDispatchTarget* target = binder_();
  if (!target) return Error(message, QDBusError::Failed, "The object cannot be created");
  const DispatchMap& map = target->GetDispatchMap();
  // Kept so that introspection and joining can read the map without binding a target.
  last_map_ = &map;
  const Decoded call = Decode(map, message);
  if (!call.entry) return call.error;
  Variant result;
  if (!target->Invoke(*call.entry, call.arguments, result)) {
    return Error(message, QDBusError::InvalidArgs, "Type mismatch");
  }
  Arguments out;
  // A void or empty result gives an empty out list, so such a reply carries no value.
  if (TypeOf(result) != VT_EMPTY) out.push_back(result);
  // Calls through Invoke get their result wrapped in a variant array; calls by name get it as a
  // plain typed argument.
  if (message.member() == kInvokeMember) return message.createReply(QVariant::fromValue(ToBusList(out)));
  QList<QVariant> reply;
  for (const Variant& value : out) reply << ToBus(value);
  return message.createReply(reply);
}

}  // namespace vrel::ole
