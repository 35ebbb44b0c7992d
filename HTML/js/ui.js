// Small helpers of the page: element building and the page's own dialog (the browser's alert,
// prompt and confirm would stop the page until someone answers them).
'use strict';

var UI = (function () {
  function $(id) {
    return document.getElementById(id);
  }

  /** An element with attributes ("text" sets its text, "on<event>" a listener) and children. */
  function el(tag, attributes, children) {
    var node = document.createElement(tag);
    Object.keys(attributes || {}).forEach(function (key) {
      var value = attributes[key];
      if (key === 'text')
        node.textContent = value;
      else if (key.indexOf('on') === 0 && typeof value === 'function')
        node.addEventListener(key.substring(2), value);
      else if (value === true)
        node.setAttribute(key, '');
      else if (value !== false && value !== undefined && value !== null)
        node.setAttribute(key, String(value));
    });
    (children || []).forEach(function (child) {
      node.appendChild(typeof child === 'string' ? document.createTextNode(child) : child);
    });
    return node;
  }

  function clear(node) {
    while (node.firstChild)
      node.removeChild(node.firstChild);
  }

  var pending = null;

  /** Asks for the fields ({name, label, value, options?}); done(values) on OK. */
  function ask(title, fields, done) {
    $('dialogTitle').textContent = title;
    var body = $('dialogBody');
    clear(body);
    fields.forEach(function (field) {
      var input;
      if (field.options) {
        input = el('select', { name: field.name });
        field.options.forEach(function (option) {
          input.appendChild(el('option', { value: option, selected: option === field.value, text: option }));
        });
      } else {
        input = el('input', { name: field.name, type: 'text', value: field.value || '' });
      }
      body.appendChild(el('label', { class: 'field' }, [field.label, input]));
    });
    pending = done;
    $('dialog').hidden = false;
    var first = body.querySelector('input, select');
    if (first)
      first.focus();
  }

  /** Shows a message with only an OK button. */
  function tell(title, message) {
    ask(title, [], function () {});
    $('dialogBody').appendChild(el('p', { text: message }));
  }

  function finish(accepted) {
    var done = pending;
    pending = null;
    var values = {};
    Array.prototype.forEach.call($('dialogBody').querySelectorAll('[name]'), function (input) {
      values[input.name] = input.value;
    });
    $('dialog').hidden = true;
    if (accepted && done)
      done(values);
  }

  document.addEventListener('DOMContentLoaded', function () {
    $('dialogOk').addEventListener('click', function () { finish(true); });
    $('dialogCancel').addEventListener('click', function () { finish(false); });
    $('dialog').addEventListener('keydown', function (event) {
      if (event.key === 'Enter')
        finish(true);
      else if (event.key === 'Escape')
        finish(false);
    });
  });

  return { $: $, el: el, clear: clear, ask: ask, tell: tell, finish: finish };
})();
