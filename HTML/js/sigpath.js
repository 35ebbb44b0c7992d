// The current amp's signal path as a row of blocks: select, bypass, remove, add, reorder by drag.
'use strict';

var SigPath = (function () {
  /** Effects the page offers to add or to exchange a block for. */
  var effectTypes = [
    ['zunt.preamp', 'Preamp'], ['zunt.crunchpreamp', 'Crunch preamp'], ['zunt.glassypreamp', 'Glassy preamp'],
    ['zunt.metalpreamp', 'Metal preamp'], ['zunt.tonestack', 'Tone stack'], ['zunt.poweramp', 'Power amp'],
    ['zunt.crunchpoweramp', 'Crunch power amp'], ['zunt.glassypoweramp', 'Glassy power amp'],
    ['zunt.metalpoweramp', 'Metal power amp'], ['zunt.transformer', 'Transformer'], ['zunt.cab', 'Cabinet'],
    ['zunt.IRLoader', 'IR loader'], ['zunt.filter', 'Filter'], ['zunt.eq1', 'EQ'],
    ['zunt.predistortion', 'Drive (pre)'], ['zunt.postdistortion', 'Drive (post)']
  ];

  /** Names for blocks whose model carries none. */
  var fixedNames = { 'zunt.toneMatching': 'Tone match' };

  function displayName(id) {
    if (fixedNames[id])
      return fixedNames[id];
    var entry = effectTypes.filter(function (type) { return type[0] === id; })[0];
    return entry ? entry[1] : id;
  }

  var blocks = []; // {id, name, active, selected} in path order
  var dragFrom = -1;

  function read() {
    var count = Native.call('SigPath.CountOfFxOnPath');
    blocks = [];
    for (var index = 0; index < (count || 0); ++index) {
      var id = Native.call('Fx.Id', { index: index });
      if (typeof id !== 'string')
        continue;
      blocks.push({
        id: id,
        name: Native.call('Fx.Name', { id: id }) || displayName(id),
        active: Native.call('Fx.IsActive', { id: id }) === true,
        selected: Native.call('Fx.IsSelected', { id: id }) === true
      });
    }
    return blocks;
  }

  function selectedId() {
    var selected = Native.call('SigPath.GetSelectedFx');
    return selected && selected.id ? selected.id : '';
  }

  function render() {
    read();
    var row = UI.$('sigPath');
    UI.clear(row);
    var selected = selectedId();
    blocks.forEach(function (block, index) {
      var tile = UI.el('div', {
        class: 'block' + (block.active ? '' : ' bypassed') + (block.id === selected ? ' selected' : ''),
        draggable: 'true',
        'data-index': index,
        'data-id': block.id,
        title: block.id,
        onclick: function () { select(block.id); },
        ondragstart: function (event) {
          dragFrom = index;
          if (event.dataTransfer) {
            event.dataTransfer.effectAllowed = 'move';
            event.dataTransfer.setData('text/plain', String(index));
          }
        },
        ondragover: function (event) { event.preventDefault(); tile.classList.add('dropTarget'); },
        ondragleave: function () { tile.classList.remove('dropTarget'); },
        ondrop: function (event) {
          event.preventDefault();
          var from = dragFrom;
          if (from < 0 && event.dataTransfer)
            from = parseInt(event.dataTransfer.getData('text/plain'), 10);
          dragFrom = -1;
          move(from, index);
        },
        ondragend: function () { dragFrom = -1; }
      }, [
        UI.el('span', { class: 'blockName', text: block.name }),
        UI.el('button', {
          class: 'bypass' + (block.active ? ' on' : ''),
          title: block.active ? 'Bypass' : 'Switch on',
          'data-role': 'bypass',
          onclick: function (event) { event.stopPropagation(); setActive(block.id, !block.active); }
        }),
        UI.el('button', {
          class: 'remove', title: 'Remove', text: '\u00d7', 'data-role': 'remove',
          onclick: function (event) { event.stopPropagation(); remove(index); }
        })
      ]);
      row.appendChild(tile);
    });
  }

  function select(id) {
    var previous = selectedId();
    if (previous && previous !== id)
      Native.call('Fx.Unselect', { id: previous });
    Native.call(previous === id ? 'Fx.Unselect' : 'Fx.Select', { id: id });
    render();
    BlockEditor.render();
  }

  function setActive(id, active) {
    Native.call(active ? 'Fx.Activate' : 'Fx.Deactivate', { id: id });
    render();
  }

  /** Moves the block at from to the position to, one neighbour swap at a time. */
  function move(from, to) {
    if (isNaN(from) || from < 0 || from === to)
      return;
    var step = from < to ? 1 : -1;
    for (var index = from; index !== to; index += step)
      Native.call('SigPath.ExchangeFx', { index1: index, index2: index + step });
    render();
  }

  /** Structural edits go through the application model's JSON: the amp reads its path again. */
  function editPath(edit) {
    var model = Native.call('AppModel.serializeToJson');
    var items = model && model.project && model.project.amp && model.project.amp.sigPath &&
                model.project.amp.sigPath.blocks && model.project.amp.sigPath.blocks.items;
    if (!Array.isArray(items))
      return;
    edit(items);
    Native.call('AppModel.deserializeJson', model);
    App.refresh();
  }

  function remove(index) {
    editPath(function (items) { items.splice(index, 1); });
  }

  function add(typeId) {
    var name = effectTypes.filter(function (entry) { return entry[0] === typeId; })[0];
    editPath(function (items) {
      // Before the tone-matching block that closes a short path, else at the end.
      var at = items.length;
      if (at > 0 && items[at - 1].id === 'zunt.toneMatching')
        --at;
      items.splice(at, 0, { id: typeId, name: name ? name[1] : typeId, isActive: true, selected: 'false' });
    });
  }

  /** Exchanges a block for another effect in the same place. */
  function exchange(fromId, toId) {
    var position = Native.call('AudioProcessorManager.ChangeBlockFxWithId', { fromId: fromId, toId: toId });
    App.refresh();
    return position;
  }

  document.addEventListener('DOMContentLoaded', function () {
    var picker = UI.$('addBlockType');
    effectTypes.forEach(function (entry) {
      picker.appendChild(UI.el('option', { value: entry[0], text: entry[1] }));
    });
    UI.$('addBlockButton').addEventListener('click', function () { add(picker.value); });
  });

  return {
    render: render, read: read, select: select, selectedId: selectedId, setActive: setActive, move: move,
    add: add, remove: remove, exchange: exchange, effectTypes: effectTypes, displayName: displayName,
    blocks: function () { return blocks; }
  };
})();
