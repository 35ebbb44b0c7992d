// The settings menu: the pages of items the program merges from the page set's menu and the
// user's stored values; saved whole.
'use strict';

var Settings = (function () {
  var menu = null;

  function open() {
    menu = Native.call('AudioProcessorManager.GetSysSettings');
    if (!menu || typeof menu !== 'object') {
      UI.tell('Settings', 'No settings are available.');
      return;
    }
    var fields = [];
    Object.keys(menu).forEach(function (page) {
      (menu[page].items || []).forEach(function (item, index) {
        fields.push({ name: page + '\u0000' + index, label: page + ' \u203a ' + item.name,
                      value: String(item.value), options: item.options });
      });
    });
    UI.ask('Settings', fields, save);
  }

  /** Writes the edited texts back in each item's own type. */
  function save(values) {
    Object.keys(values).forEach(function (key) {
      var parts = key.split('\u0000');
      var item = menu[parts[0]].items[parseInt(parts[1], 10)];
      var text = values[key];
      if (typeof item.value === 'boolean')
        item.value = text === 'true';
      else if (typeof item.value === 'number' && text !== '' && !isNaN(Number(text)))
        item.value = Number(text);
      else
        item.value = text;
    });
    Native.call('AudioProcessorManager.SaveSettings', menu);
  }

  document.addEventListener('DOMContentLoaded', function () {
    UI.$('settingsToggle').addEventListener('click', open);
  });

  return { open: open };
})();
