// The amp library: every amp of the category index, by category; load, preview, save, save as,
// rename, duplicate, delete, move and the import of an amp pack.
'use strict';

var Library = (function () {
  var chosen = null; // the amp id the tools act on

  /** The category index as [{category, amps: [{id, name}]}], in its own order: the program
      lists every amp id category by category. */
  function categories() {
    var ids = Native.call('AudioProcessorManager.GetCustomAmps');
    var groups = [];
    var byName = {};
    (Array.isArray(ids) ? ids : []).forEach(function (id) {
      var category = Native.call('AudioProcessorManager.CategoryOfAmp', { id: id }) || 'Other';
      if (!byName[category]) {
        byName[category] = { category: category, amps: [] };
        groups.push(byName[category]);
      }
      byName[category].amps.push({ id: id, name: Native.call('AudioProcessorManager.NameOfAmp', { id: id }) || id });
    });
    return groups;
  }

  function categoryNames() {
    return categories().map(function (entry) { return entry.category; });
  }

  function render() {
    var list = UI.$('libraryList');
    UI.clear(list);
    var current = Native.call('AudioProcessorManager.idOfCurrentPreset');
    categories().forEach(function (entry) {
      var amps = UI.el('ul', { class: 'amps' });
      (entry.amps || []).forEach(function (amp) {
        var classes = 'amp' + (amp.id === current ? ' current' : '') + (amp.id === chosen ? ' chosen' : '');
        amps.appendChild(UI.el('li', {
          class: classes,
          'data-amp-id': amp.id,
          title: amp.name,
          text: amp.name,
          onclick: function () { choose(amp.id); },
          ondblclick: function () { load(amp.id); }
        }));
      });
      list.appendChild(UI.el('div', { class: 'category', 'data-category': entry.category }, [
        UI.el('div', { class: 'categoryName', text: entry.category }), amps
      ]));
    });
  }

  /** One click chooses an amp and loads it; the tools then act on it. */
  function choose(ampId) {
    chosen = ampId;
    load(ampId);
  }

  function load(ampId) {
    var loaded = Native.call('AudioProcessorManager.LoadPreset', { id: ampId });
    if (loaded === false)
      UI.tell('Amp library', 'The amp could not be loaded.');
    App.refresh();
  }

  function save() {
    if (Native.call('AudioProcessorManager.CurrentAmpIsCustom') !== true) {
      saveAs();
      return;
    }
    if (Native.call('AudioProcessorManager.SavePreset', { smallIconData: '' }) === false)
      UI.tell('Save', 'The amp could not be saved.');
    App.refresh();
  }

  function saveAs() {
    var name = Native.call('AudioProcessorManager.DisplayNameOfCurrentAmp') || 'My amp';
    var category = Native.call('AudioProcessorManager.CategoryOfCurrentAmp') || '';
    var names = categoryNames();
    UI.ask('Save as a new amp', [
      { name: 'name', label: 'Name', value: name + ' copy' },
      { name: 'category', label: 'Category', value: category, options: names.length ? names : undefined }
    ], function (values) {
      var id = Native.call('AudioProcessorManager.SaveAsPreset',
                           { name: values.name, category: values.category, smallIconData: '' });
      if (!id)
        UI.tell('Save as', 'The amp could not be saved.');
      else
        chosen = id;
      App.refresh();
    });
  }

  function rename(ampId) {
    UI.ask('Rename amp', [{ name: 'name', label: 'Name',
                            value: Native.call('AudioProcessorManager.NameOfAmp', { id: ampId }) || '' }],
           function (values) {
             Native.call('AudioProcessorManager.RenamePreset', { id: ampId, name: values.name });
             App.refresh();
           });
  }

  function askCategory(title, ampId, command) {
    var names = categoryNames();
    UI.ask(title, [{ name: 'category', label: 'Category',
                     value: Native.call('AudioProcessorManager.CategoryOfAmp', { id: ampId }) || names[0],
                     options: names }],
           function (values) {
             Native.call(command, { id: ampId, toCategory: values.category });
             App.refresh();
           });
  }

  function remove(ampId) {
    UI.ask('Delete "' + (Native.call('AudioProcessorManager.NameOfAmp', { id: ampId }) || ampId) + '"?', [],
           function () {
             Native.call('AudioProcessorManager.DeletePreset', { id: ampId });
             if (chosen === ampId)
               chosen = null;
             App.refresh();
           });
  }

  /** Plays an amp without making it the current one, from its folder's amp data. */
  function preview(ampId) {
    var folder = Native.call('AudioProcessorManager.pathOfAmp', { id: ampId });
    var text = folder ? Native.call('FileSystem.contentOfFile', { filePath: folder + '/data.json', base64: false }) : null;
    if (typeof text !== 'string') {
      UI.tell('Preview', 'The amp cannot be previewed.');
      return;
    }
    Native.call('AudioProcessorManager.PreviewPreset', JSON.stringify({ data: JSON.parse(text) }));
    App.refresh();
  }

  function stopPreview() {
    Native.call('AudioProcessorManager.StopPreviewPreset');
    App.refresh();
  }

  function importPack() {
    var path = Native.call('FileSystem.showFileOpenDialog', { filePath: '', filter: '*.zip' });
    if (!path)
      return;
    var reply = Native.call('AudioProcessorManager.ImportPackFile', { filePath: path });
    if (!reply || reply.rc !== true)
      UI.tell('Import pack', 'The pack could not be imported.');
    App.refresh();
  }

  function act(action) {
    if (action === 'import')
      return importPack();
    if (!chosen)
      return UI.tell('Amp library', 'Choose an amp first.');
    switch (action) {
      case 'preview': return preview(chosen);
      case 'rename': return rename(chosen);
      case 'duplicate': return askCategory('Duplicate into', chosen, 'AudioProcessorManager.CopyPreset');
      case 'move': return askCategory('Move to', chosen, 'AudioProcessorManager.MovePreset');
      case 'delete': return remove(chosen);
    }
  }

  document.addEventListener('DOMContentLoaded', function () {
    Array.prototype.forEach.call(document.querySelectorAll('#libraryTools [data-action]'), function (button) {
      button.addEventListener('click', function () { act(button.getAttribute('data-action')); });
    });
    UI.$('saveAmp').addEventListener('click', save);
    UI.$('saveAmpAs').addEventListener('click', saveAs);
    UI.$('stopPreview').addEventListener('click', stopPreview);
    UI.$('libraryToggle').addEventListener('click', function () {
      document.body.classList.toggle('libraryHidden');
    });
  });

  return { render: render, load: load, choose: choose, save: save, saveAs: saveAs, act: act };
})();
