// The page's one way to the program: synchronous native calls under http://native/, and the
// program's scripts calling back into Native (notifications and promises).
'use strict';

var Native = (function () {
  var listeners = {};
  var promises = {};

  /** Runs one native command; the reply parsed (null when there is none or it cannot be read). */
  function call(name, argument) {
    var text = argument === undefined ? '{}' : JSON.stringify(argument);
    var request = new XMLHttpRequest();
    try {
      request.open('GET', 'http://native/' + name + '?p=' + encodeURIComponent(text), false);
      request.send();
    } catch (error) {
      return null;
    }
    if (request.status !== 200 || !request.responseText)
      return null;
    try {
      return JSON.parse(request.responseText);
    } catch (error) {
      return null;
    }
  }

  /** Listens to a notification of the program ("sigpath.didDeserializeJson" ...). */
  function on(name, listener) {
    (listeners[name] = listeners[name] || []).push(listener);
  }

  function onNativeNotify(name, data) {
    (listeners[name] || []).forEach(function (listener) {
      try {
        listener(data);
      } catch (error) {
        console.error(error);
      }
    });
  }

  /** A command that settles later: its promise id goes in the argument as "deferredId". */
  function callLater(name, argument) {
    var id = (callLater.next = (callLater.next || 0) + 1);
    return new Promise(function (resolve, reject) {
      promises[id] = { resolve: resolve, reject: reject, kept: false };
      argument = argument || {};
      argument.deferredId = id;
      var reply = call(name, argument);
      if (promises[id] && !promises[id].kept) {
        delete promises[id];
        resolve(reply);
      }
    });
  }

  function keepPromise(id) {
    if (promises[id])
      promises[id].kept = true;
  }

  function promiseAction(id, action, value) {
    var promise = promises[id];
    if (!promise)
      return;
    delete promises[id];
    (action === 'resolve' ? promise.resolve : promise.reject)(value);
  }

  return {
    call: call,
    callLater: callLater,
    on: on,
    onNativeNotify: onNativeNotify,
    keepPromise: keepPromise,
    promiseAction: promiseAction
  };
})();
