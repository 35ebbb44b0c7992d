// The selected block: its knobs with their parameter texts, its local presets, and for the
// impulse-response loader the wave file to load.
'use strict';

var BlockEditor = (function () {
  var knobTexts = {}; // parameter index to its text element

  function render() {
    var id = SigPath.selectedId();
    var knobs = UI.$('knobs');
    UI.clear(knobs);
    UI.clear(UI.$('blockExtra'));
    knobTexts = {};
    UI.$('localPresets').hidden = !id;
    if (!id) {
      UI.$('blockTitle').textContent = 'Select a block';
      return;
    }
    UI.$('blockTitle').textContent = Native.call('Fx.Name', { id: id }) || SigPath.displayName(id);
    renderPresets(id);
    renderExchange(id);
    UI.$('blockExtra').appendChild(UI.el('canvas', { id: 'spectrum', width: 260, height: 44,
                                                     title: 'Spectrum of the block\'s output' }));
    if (id === 'zunt.IRLoader')
      renderImpulseLoader();
    var values = Native.call('Fx.GetParameters', { id: id }) || [];
    var controls = controlsOf(id);
    values.forEach(function (value, index) {
      var control = controls[index] || {};
      var text = UI.el('span', { class: 'knobText', 'data-index': index,
                                 text: Native.call('Fx.GetParameterText', { id: id, index: index }) || '' });
      knobTexts[index] = text;
      knobs.appendChild(UI.el('div', { class: 'knob' + (isSwitch(control) ? ' switch' : ''), 'data-index': index }, [
        UI.el('span', { class: 'knobLabel', text: control.name || '#' + index, title: control.name || '' }),
        makeInput(id, index, value, control), text
      ]));
    });
  }

  /** The block type's control descriptions of the page set, by parameter index (none: knobs). */
  var controlCache = {};
  function controlsOf(id) {
    if (controlCache[id])
      return controlCache[id];
    var byIndex = {};
    var folder = decodeURIComponent(location.pathname).replace(/\/[^\/]*$/, '');
    var text = Native.call('FileSystem.contentOfFile',
                           { filePath: folder + '/Config/' + id.replace(/^zunt\./, '') + '.json', base64: false });
    try {
      var config = typeof text === 'string' ? JSON.parse(text) : null;
      (config && config.data && config.data.controls || []).forEach(function (control) {
        byIndex[parseInt(control.pid, 10)] = control;
      });
    } catch (error) {
      byIndex = {};
    }
    return (controlCache[id] = byIndex);
  }

  function isSwitch(control) {
    return Array.isArray(control.stopAt) && control.stopAt.length === 2;
  }

  /** A switch for two stops, a list for named choices, else a knob (a slider) that snaps to its
      stops when it has them. */
  function makeInput(id, index, value, control) {
    var input;
    if (isSwitch(control)) {
      input = UI.el('input', { type: 'checkbox', class: 'knobInput', 'data-index': index, checked: value >= 0.5,
                               onchange: function () {
                                 setParameter(id, index, input.checked ? control.stopAt[1] : control.stopAt[0]);
                               } });
    } else if (choicesOf(control)) {
      input = UI.el('select', { class: 'knobInput', 'data-index': index,
                                onchange: function () { setParameter(id, index, parseFloat(input.value)); } });
      choicesOf(control).forEach(function (choice) {
        input.appendChild(UI.el('option', { value: choice.value, text: choice.name,
                                            selected: Math.abs(choice.value - value) < 0.0005 }));
      });
    } else {
      var stops = Array.isArray(control.stopAt) ? control.stopAt : null;
      input = UI.el('input', {
        type: 'range', min: 0, max: 1, step: 0.001, value: value, class: 'knobInput', 'data-index': index,
        title: control.name || 'Parameter ' + index,
        oninput: function () { setParameter(id, index, snap(parseFloat(input.value), stops)); }
      });
    }
    return input;
  }

  /** Named choices, or stops that count types in thousandths (0, 0.001, 0.002 ...). */
  function choicesOf(control) {
    if (Array.isArray(control.choices))
      return control.choices;
    var stops = control.stopAt;
    if (!Array.isArray(stops) || stops.length < 3 || Math.max.apply(null, stops) >= 0.05)
      return null;
    return stops.map(function (stop, n) { return { value: stop, name: 'Type ' + (n + 1) }; });
  }

  function snap(value, stops) {
    if (!stops || !stops.length)
      return value;
    return stops.reduce(function (best, stop) { return Math.abs(stop - value) < Math.abs(best - value) ? stop : best; });
  }

  function setParameter(id, index, value) {
    if (Native.call('Fx.SetParameter', { id: id, index: index, value: value }) !== true)
      return;
    if (knobTexts[index])
      knobTexts[index].textContent = Native.call('Fx.GetParameterText', { id: id, index: index }) || '';
  }

  function renderExchange(id) {
    var picker = UI.el('select', { title: 'Exchange this block for another effect', class: 'exchange' });
    picker.appendChild(UI.el('option', { value: '', text: 'Exchange for\u2026' }));
    SigPath.effectTypes.forEach(function (entry) {
      if (entry[0] !== id)
        picker.appendChild(UI.el('option', { value: entry[0], text: entry[1] }));
    });
    picker.addEventListener('change', function () {
      if (picker.value && SigPath.exchange(id, picker.value) >= 0)
        SigPath.select(picker.value);
    });
    UI.$('blockExtra').appendChild(picker);
  }

  function renderPresets(id) {
    var list = UI.$('localPresetList');
    UI.clear(list);
    var reply = Native.call('AudioProcessorManager.GetLocalPresets', { id: id });
    var names = reply && Array.isArray(reply.content) ? reply.content : [];
    var current = Native.call('Fx.Name', { id: id });
    names.forEach(function (name) {
      list.appendChild(UI.el('option', { value: name, text: name, selected: name === current }));
    });
  }

  function presetAction(action) {
    var id = SigPath.selectedId();
    var name = UI.$('localPresetList').value;
    if (!id)
      return;
    if (action === 'load' && name) {
      Native.call('AudioProcessorManager.LoadLocalPreset', { id: id, name: name });
      render();
    } else if (action === 'save') {
      UI.ask('Save local preset', [{ name: 'name', label: 'Name', value: name || '' }], function (values) {
        Native.call('AudioProcessorManager.SaveLocalPreset', { id: id, name: values.name });
        render();
      });
    } else if (action === 'rename' && name) {
      UI.ask('Rename local preset', [{ name: 'name', label: 'New name', value: name }], function (values) {
        if (Native.call('AudioProcessorManager.RenameLocalPreset', { id: id, name: name, newname: values.name }) !== true)
          UI.tell('Rename local preset', 'The preset could not be renamed.');
        render();
      });
    } else if (action === 'delete' && name) {
      Native.call('AudioProcessorManager.DeleteLocalPreset', { id: id, name: name });
      render();
    }
  }

  /** The impulse-response library's files, by name, and the loaded file's facts, for the loader
      block. */
  function renderImpulseLoader() {
    var extra = UI.$('blockExtra');
    var info = Native.call('AudioProcessorManager.DisplayInfoOfCurrentWavFile') || {};
    var folder = Native.call('FileSystem.irLibDirectory');
    var files = folder ? Native.call('FileSystem.getFileList', { folderPath: folder, searchFlags: 1, filter: '*.wav' }) : null;
    var picker = UI.el('select', { class: 'irFiles', title: 'Impulse responses of the library' });
    (Array.isArray(files) ? files : []).map(function (path) {
      return { path: path, name: path.split(/[\\/]/).pop() };
    }).sort(function (a, b) { return a.name < b.name ? -1 : a.name > b.name ? 1 : 0; }).forEach(function (file) {
      picker.appendChild(UI.el('option', { value: file.path, text: file.name }));
    });
    var status = UI.el('span', { class: 'irInfo', text: describe(info) });
    extra.appendChild(UI.el('div', { class: 'irLoader' }, [
      UI.el('span', { class: 'irImage' }), picker,
      UI.el('button', { class: 'tool small', text: 'Load', onclick: function () { loadImpulse(picker.value, status); } }),
      UI.el('button', { class: 'tool small', text: 'Browse\u2026', onclick: function () {
        var path = Native.call('FileSystem.showFileOpenDialog', { filePath: folder || '', filter: '*.wav' });
        if (path)
          loadImpulse(path, status);
      } }),
      status
    ]));
  }

  function describe(info) {
    if (!info || !info.wavFileName)
      return 'No file';
    return info.wavFileName + ' \u2013 ' + info.wavSampleRate + ' Hz, ' + info.wavBitDepth + ' bit';
  }

  function loadImpulse(path, status) {
    if (!path)
      return;
    var reply = Native.call('AudioProcessorManager.LoadWavFileForIR', { filePath: path });
    status.textContent = reply && reply.rc === true
      ? describe(Native.call('AudioProcessorManager.DisplayInfoOfCurrentWavFile'))
      : 'The file could not be loaded';
  }

  /** The selected block's output spectrum (dB), or for the tone-matching block its source and
      target captures; drawn from -100 dB to 0 dB. */
  function updateSpectrum() {
    var canvas = UI.$('spectrum');
    var id = SigPath.selectedId();
    if (!canvas || !id)
      return;
    var curves = id === 'zunt.toneMatching'
      ? [[Native.call('Fx.GetRealtimeData', { id: id, index: 0 }), '#3fae5a'],
         [Native.call('Fx.GetRealtimeData', { id: id, index: 1 }), '#d39a45']]
      : [[Native.call('Fx.GetFFTData', { id: id }), '#d39a45']];
    var g = canvas.getContext('2d');
    g.fillStyle = '#0d0e10';
    g.fillRect(0, 0, canvas.width, canvas.height);
    curves.forEach(function (curve) {
      var values = Array.isArray(curve[0]) ? curve[0] : [];
      if (values.length < 2)
        return;
      g.strokeStyle = curve[1];
      g.beginPath();
      values.forEach(function (db, n) {
        // A logarithmic frequency axis: the low bins get the room.
        var x = canvas.width * Math.log(1 + n) / Math.log(values.length);
        var y = canvas.height * Math.min(1, Math.max(0, -db / 100));
        if (n === 0)
          g.moveTo(x, y);
        else
          g.lineTo(x, y);
      });
      g.stroke();
    });
    canvas.setAttribute('data-points', curves.reduce(function (sum, curve) {
      return sum + (Array.isArray(curve[0]) ? curve[0].length : 0);
    }, 0));
  }

  document.addEventListener('DOMContentLoaded', function () {
    [['localPresetLoad', 'load'], ['localPresetSave', 'save'], ['localPresetRename', 'rename'],
     ['localPresetDelete', 'delete']].forEach(function (pair) {
      UI.$(pair[0]).addEventListener('click', function () { presetAction(pair[1]); });
    });
  });

  return { render: render, setParameter: setParameter, loadImpulse: loadImpulse, updateSpectrum: updateSpectrum };
})();
